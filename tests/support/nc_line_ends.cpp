// Finds the lines of the NC programs and other text files the tests kept
// (tests/support/nc_keep.h) that end in a blank or a tab: nothing a control
// or a reader reads, and a difference that a compare of two files shows
// where there is none.
//
// Usage: nc_line_ends <folder of kept files>. Exit 0 when no line of any
// file ends so, 1 when one does (each such line is named).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: nc_line_ends <folder of kept files>\n";
        return 2;
    }
    std::vector<fs::path> programs;
    if (fs::is_directory(argv[1]))
        for (const auto& e : fs::directory_iterator(argv[1]))
            if (e.path().extension() == ".nc" || e.path().extension() == ".txt")
                programs.push_back(e.path());
    std::sort(programs.begin(), programs.end());
    if (programs.empty()) {
        std::cerr << "no NC programs kept in " << argv[1] << ": did the tests run?\n";
        return 1;
    }
    int faulty = 0;
    for (const fs::path& program : programs) {
        std::ifstream in(program, std::ios::binary);
        std::string line;
        bool found = false;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || (line.back() != ' ' && line.back() != '\t'))
                continue;
            std::cout << "FAIL " << program.filename().string() << ": line " << n << " ends in a blank: \"" << line
                      << "\"\n";
            found = true;
        }
        faulty += found ? 1 : 0;
    }
    std::cout << programs.size() << " files, " << faulty << " with a line that ends in a blank\n";
    return faulty == 0 ? 0 : 1;
}
