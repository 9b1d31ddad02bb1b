#pragma once
// Times a path and its reference in the same benchmark run, one after the
// other in each iteration, and reports the best time of each and their
// ratio as counters ("ms", "<reference>_ms", "ratio" = ours / reference).
// The best of several runs is the steadiest figure on a shared machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

class SideBySide {
public:
    explicit SideBySide(std::string reference) : m_reference(std::move(reference)) {}

    // Times f as our path; the benchmark's own clock runs meanwhile.
    template <class F>
    void ours(F&& f)
    {
        m_ours = std::min(m_ours, timed(f));
    }

    // Times f as the reference, with the benchmark's clock paused.
    template <class F>
    void reference(benchmark::State& state, F&& f)
    {
        state.PauseTiming();
        m_theirs = std::min(m_theirs, timed(f));
        state.ResumeTiming();
    }

    void report(benchmark::State& state) const
    {
        state.counters["ms"] = m_ours;
        if (m_theirs < std::numeric_limits<double>::infinity()) {
            state.counters[m_reference + "_ms"] = m_theirs;
            state.counters["ratio"] = m_ours / m_theirs;
        }
    }

private:
    template <class F>
    static double timed(F& f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

    std::string m_reference;
    double m_ours = std::numeric_limits<double>::infinity();
    double m_theirs = std::numeric_limits<double>::infinity();
};

// The references of the file writers and readers: the bytes of a file read
// with read(2), and written with write(2), fdatasync and a rename over
// path + ".copy", as a replaced file is put in place.
inline std::vector<char> readPlain(const std::string& path)
{
    std::vector<char> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return bytes;
    bytes.resize(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
    ::lseek(fd, 0, SEEK_SET);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

inline void writePlain(const std::string& path, const std::vector<char>& bytes)
{
    const std::string temp = path + ".plain";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::fdatasync(fd);
    ::close(fd);
    std::rename(temp.c_str(), (path + ".copy").c_str());
}
