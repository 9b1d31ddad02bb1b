// Schedule rows and the ".sdl" schedule file: ten lines a row, one value a
// line, rows 1 to 20, no header.
#include "contour/ContourSchedule.h"

#include <cmath>

#include "platform/file_error.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

// Sets the start values of the rows and moves them to and from a plain text file. The file names
// none of its values, so the writer's format and the reader's calls have to keep the same order. A
// read replaces the caller's rows as a whole or, on an error, not at all.
void SetScheduleStartValues(ScheduleRows& rows)
{
    for (int r = 1; r <= ScheduleRowCount; ++r)
        rows[r] = ProfileScheduleRow{};
    ProfileScheduleRow& first = rows[1];
    first.diameter = 10.0;
    first.depth = -10.0;
    first.allowance = 1.0;
    first.dNumber = 10;
    first.feed = 400;
    first.zCount = 1;
    first.active = 1;
}

void WriteScheduleFile(const std::string& path, const ScheduleRows& rows)
{
    std::string text;
    for (int r = 1; r <= ScheduleRowCount; ++r) {
        const ProfileScheduleRow& row = rows[r];
        // The order differs from the struct: feed stands before the pitches and dNumber after
        // them. fileName is not saved. %f keeps six decimals, so 0.0000004 is stored as 0.000000.
        text += platform::formatC("%f\n%f\n%f\n%d\n%f\n%f\n%d\n%d\n%d\n%d\n", row.diameter, row.depth,
                                  row.allowance, row.feed, row.pitch, row.zPitch, row.dNumber, row.passes,
                                  row.zCount, row.active);
    }
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    file.writeText(text);
    file.close();
}

void ReadScheduleFile(const std::string& path, ScheduleRows& rows)
{
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    std::string line;
    auto next = [&]() -> const std::string& {
        // Cleared so that values past the end of the file do not repeat the last line read.
        if (!file.readLine(line))
            line.clear();
        return line;
    };
    // A value beyond the range of a double breaks the file: nothing of it
    // is taken.
    auto number = [&] {
        const double v = platform::parseDouble(next());
        if (!std::isfinite(v))
            throw platform::FileError(platform::FileError::Kind::Format, path,
                                      "a number beyond the range of a double");
        return v;
    };
    // Filling a copy keeps the caller's rows whole if a number is refused halfway. Starting from
    // the present rows also keeps each fileName, which the file does not hold.
    ScheduleRows read = rows;
    for (int r = 1; r <= ScheduleRowCount; ++r) {
        ProfileScheduleRow& row = read[r];
        row.diameter = number();
        row.depth = number();
        row.allowance = number();
        row.feed = platform::parseInt(next());
        row.pitch = number();
        row.zPitch = number();
        row.dNumber = platform::parseInt(next());
        row.passes = platform::parseInt(next());
        row.zCount = platform::parseInt(next());
        row.active = platform::parseInt(next());
    }
    file.close();
    rows = read;
}
