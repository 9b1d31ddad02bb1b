#pragma once
// The NC system data file: the NC output settings of the store as raw
// archive fields, without header, version or count, ending with the
// current command code. It carries the settings between installations
// and between runs.
#include <array>
#include <cstdint>
#include <string>

#include "core/SystemData.h"

namespace platform {
class Archive;
}

struct NcSystemDataFile {
    static constexpr const char* FileName = "prmsysclx.qec";

    SdNcWords words;
    std::array<std::uint16_t, SystemData::OptionCount> optionWords{};
    std::array<double, SystemData::OptionCount> optionValues{};
    std::string programFolder;
    std::string fdef1;
    std::string fdef2;
    SdNcSystemData nc;
    int commandCode = 0;

    // The fields of the store, and the command code, as the file carries them.
    static NcSystemDataFile FromSettings(const SystemData& settings, int commandCode);
    // Puts the fields into the store. The program folder stays the running
    // program's: a folder from another installation must not decide where
    // the program's own data files are read.
    void ApplyTo(SystemData& settings) const;

    // Every field in file order. Raise platform::FileError; Read returns
    // only a complete set.
    void Write(platform::Archive& ar) const;
    static NcSystemDataFile Read(platform::Archive& ar);
};
