#pragma once
// The faults a reader finds in the lines of one file, told in one box once
// the file is read: the first ones named, the rest counted, so that a file
// of many bad lines asks for one click and its box stays readable.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class FaultList {
public:
    // Faults named in the text; further ones are only counted.
    static constexpr std::size_t NamedFaults = 10;

    // separator stands between the named faults.
    explicit FaultList(std::string separator = "\n") : m_Separator(std::move(separator)) {}

    // One fault, as the box shows it.
    void Add(const std::string& shown);
    bool Empty() const { return m_Count == 0; }
    std::size_t Count() const { return m_Count; }
    // The first NamedFaults faults, then how many more there are.
    std::string Text() const;

private:
    std::string m_Separator;
    std::vector<std::string> m_Named;
    std::size_t m_Count = 0;
};
