#pragma once
// The order in which a control runs the lines of an NC program file that
// holds its sub programs: the main program from the first line on; a block
// with M98 P<n> (L<k> times, once without L) runs the program that starts
// at the line "O<n>" of the same file up to its M99, then goes on behind
// the call. The main program ends where the file does, at an M99 of its
// own or where the text of another program begins. Shared by the NC import
// and the back-plot, which read each line the flow names.
//
// A call to a program the file does not hold, and one nested deeper than
// MaxDepth, runs nothing and is counted; so that no file can keep a reader
// busy for ever, the run ends once it has taken MaxExtraBlocks more blocks
// than the file has lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ncflow {

// What a line means to the flow.
struct LineRole {
    enum class Kind { Block, Header, Call, Return };
    Kind kind = Kind::Block;
    long long number = 0;  // Header: its program number; Call: the program called
    long long repeats = 1; // Call: the L count
    bool empty = false;    // no words, or only a tape mark "%"
};

// The role of a line's words (ncwords::BlockWords of the line).
LineRole RoleOf(std::string_view words);

class ProgramFlow {
public:
    static constexpr std::size_t MaxDepth = 10;
    static constexpr std::size_t MaxExtraBlocks = 2'000'000;

    // The roles of the file's lines, in file order.
    explicit ProgramFlow(std::vector<LineRole> roles);

    // The index of the next line to run, once the line named before has
    // been read; false when the program has ended.
    bool Next(std::size_t& line);

    // Calls of programs the file does not hold, and the line of the first.
    int MissingCalls() const { return m_MissingCalls; }
    std::size_t FirstMissingCall() const { return m_FirstMissingCall; }
    // Calls that were nested too deep to run, and the line of the first.
    int DeepCalls() const { return m_DeepCalls; }
    std::size_t FirstDeepCall() const { return m_FirstDeepCall; }
    // Whether the run ended at its limit of blocks.
    bool CutShort() const { return m_CutShort; }

private:
    struct Frame {
        std::size_t back;      // the line behind the call
        std::size_t start;     // the first line of the called program
        long long remaining;   // runs still to come
    };
    std::size_t Follow(std::size_t line);

    std::vector<LineRole> m_Roles;
    std::unordered_map<long long, std::size_t> m_Headers;  // program number -> its line
    std::size_t m_MainHeader;  // the main program's own header, or none
    std::vector<Frame> m_Stack;
    bool m_Started = false;
    bool m_Ended = false;
    std::size_t m_Current = 0;
    std::size_t m_Run = 0;
    int m_MissingCalls = 0;
    std::size_t m_FirstMissingCall = 0;
    int m_DeepCalls = 0;
    std::size_t m_FirstDeepCall = 0;
    bool m_CutShort = false;
};

} // namespace ncflow
