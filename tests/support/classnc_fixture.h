#pragma once
// A clean working folder for the class-side and tool-file tests, and whole files
// as bytes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp932.h"

class ClassNcFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A path in the working folder.
    std::string path(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }

    static std::string slurp(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static void spit(const std::string& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    // The text of a file the program wrote, in UTF-8 with LF line ends.
    static std::string unixText(const std::string& file)
    {
        std::string text;
        for (char c : platform::cp932::decode(slurp(file)))
            if (c != '\r')
                text += c;
        return text;
    }

    // The file's bytes for UTF-8 lines: code page 932, CR LF after each.
    static std::string dosBytes(const std::string& utf8Lines)
    {
        std::string out;
        for (char c : platform::cp932::encode(utf8Lines)) {
            if (c == '\n')
                out += '\r';
            out += c;
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
};
