/*
 * Builds the settings store from defaults and moves its keyed fields to and from the platform
 * profile. The constructor sets the defaults, load() replaces keyed fields with profile values and
 * then corrects ones that are too small, and save() writes them back and flushes. Fractional
 * settings travel as integers, with sdscale converting both ways. Section and key texts appear
 * once in load() and once in save(), and the two must stay the same or a setting no longer
 * survives a restart. theSystemData() hands out one shared store, which holds plain defaults until
 * load() is called on it.
 */
#include "core/SystemData.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/SaturatingInt.h"
#include "platform/profile.h"

namespace {
namespace sdstore {

using platform::Profile;

// Profile defaults of the option words usr1..usr30 (index = word number).
constexpr std::array<std::uint16_t, SystemData::OptionCount> kOptionWordDefaults = {
    1, 1, 89, 24, 2, 0, 67, 0, 0, 0, 0, 1, 32, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Stored (×10000) defaults of usrd1..usrd18 (index = value number).
constexpr int kOptionValueLast = 18;
// Entry 0 is a filler that lets the index equal the number in the key. Entry 1, 30000, stands for
// 3.0 and entry 8, 165000, for 16.5.
constexpr std::array<int, kOptionValueLast + 1> kOptionValueStored = {
    0,      30000,  30000,   60000,   900000,  900000, 250000, 250000, 165000, 500000,
    1300000, 60000, 1000000, 1000000, 30000,   20000,  40000,  50000,  40000};

// Option value 19 is the NC number mode, 1.0 at every start.
constexpr int kNumberModeValue = 19;

// Bit 5 of usr6 (fuzzy connection) is off at every start.
constexpr std::uint16_t kFuzzyConnectionBit = 1u << 4;

// The number is not padded: prefix "ctb" with 7 gives "ctb7". Changing this form would orphan the
// values already stored.
std::string key(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

// 16-bit fields keep the low 16 bits of what the profile holds.
std::uint16_t readU16(const char* section, const std::string& k, std::uint16_t def)
{
    // A stored 65537 comes back as 1 and a stored -1 as 65535.
    return static_cast<std::uint16_t>(Profile::getInt(section, k, def));
}

// The profile holds signed integers, so a value with the top bit set is stored as a negative
// number. 0xFFFFFFFF is written by writeU32 as -1 and comes back here as 0xFFFFFFFF.
std::uint32_t readU32(const char* section, const std::string& k, std::uint32_t def)
{
    return static_cast<std::uint32_t>(Profile::getInt(section, k, static_cast<int>(def)));
}

// The default is given in stored units, not as the real value: pass 40000 for 4.0.
double readScaled(const char* section, const std::string& k, int storedDef)
{
    return sdscale::fromStored(Profile::getInt(section, k, storedDef));
}

std::string readString(const char* section, const std::string& k, const std::string& def)
{
    return Profile::getString(section, k, def);
}

void writeInt(const char* section, const std::string& k, int v)
{
    Profile::writeInt(section, k, v);
}

void writeU32(const char* section, const std::string& k, std::uint32_t v)
{
    Profile::writeInt(section, k, static_cast<int>(v));
}

// Only four decimals survive a save; toStored cuts off the rest.
void writeScaled(const char* section, const std::string& k, double v)
{
    Profile::writeInt(section, k, sdscale::toStored(v));
}

void writeString(const char* section, const std::string& k, const std::string& v)
{
    Profile::writeString(section, k, v);
}

// The replacement is separate from the threshold, so a value that is too small jumps to a usable
// setting instead of stopping at the limit. A value equal to the threshold is kept.
double atLeast(double v, double threshold, double replacement)
{
    return v < threshold ? replacement : v;
}

std::string withSlash(std::string folder)
{
    // The empty test must come first, because back() on an empty string is undefined. An empty
    // folder therefore becomes "/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string startFolder()
{
    // With an error code the call reports failure without throwing, and the relative "./" is then
    // used.
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string("./") : withSlash(cwd.string());
}

// The folder of the running program; when it is not writable, the user's
// data folder takes its place for the program's data files.
std::string programFolder()
{
    std::error_code ec;
    // On Linux this link names the running executable, whatever the working directory is. If it
    // can't be read, the error code is set and the user's data folder is used.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::string folder = exe.parent_path().string();
        // Asks whether the real user of the process may write there; a program installed in a
        // system folder usually fails this and falls through.
        if (::access(folder.c_str(), W_OK) == 0)
            return withSlash(folder);
    }
    std::string base;
    // A variable that is set but empty counts as not set. The order is XDG_DATA_HOME, then
    // .local/share under HOME, then the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    // Only the path text is put together; no folder is created here.
    return withSlash(base) + "Tovrin/qelcad/";
}

} // namespace sdstore
} // namespace

namespace sdscale {

// The divisor is a double, so the fraction is kept: 15 gives 0.0015.
double fromStored(int stored)
{
    return stored / 10000.0;
}

int toStored(double value)
{
    // NaN is handled first, since it has no integer value to convert to.
    if (std::isnan(value))
        return 0;
    // The small guard keeps a value that has four decimals from losing
    // its last one to binary rounding (12.3456 * 10000 = 123455.99...).
    const double scaled = std::trunc(std::fabs(value) * 10000.0 + 1e-6);
    // Truncation worked on the magnitude, and the sign returns only now, so both signs cut toward
    // zero: -0.00019 gives -1. A value of 300000.0 would need 3000000000 and is held at the 32-bit
    // limit.
    return saturatingInt(value < 0 ? -scaled : scaled);
}

} // namespace sdscale

// The two option arrays have no initialisers in the class, so they get their first values here.
// load() also relies on this constructor for its defaults.
SystemData::SystemData()
{
    OptionWords = sdstore::kOptionWordDefaults;
    // Entry 0 and entries 20 to 30 have no default of their own and stay 0.0.
    OptionValues.fill(0.0);
    for (int n = 1; n <= sdstore::kOptionValueLast; ++n)
        OptionValues[n] = sdscale::fromStored(sdstore::kOptionValueStored[n]);
    OptionValues[sdstore::kNumberModeValue] = 1.0;
    // The default output folder is the working directory at the moment of construction, so it can
    // differ between two stores.
    NcSystemData.aCode9 = sdstore::startFolder();
}

// Fields without a key mostly keep what they hold, so a second load() is not a full reset. Values
// changed in memory but not saved are lost for keyed fields.
void SystemData::load()
{
    using namespace sdstore;
    // Every field is read against the default it has in a new store, so a
    // missing or unreadable key yields that default.
    const SystemData def;

    auto& ca = CurrentAttributes;
    ca.grLstyle = readU16("usr_colo", "grLstyle", def.CurrentAttributes.grLstyle);
    ca.grLwidth = readU16("usr_colo", "grLwidth", def.CurrentAttributes.grLwidth);
    ca.grLlayer = readU16("usr_colo", "grLlayer", def.CurrentAttributes.grLlayer);
    ca.grLcolr = readU32("usr_colo", "grLcolr", def.CurrentAttributes.grLcolr);
    // The two heights have no key and go back to 0 at each load.
    ca.ZHeight = 0.0;
    ca.SecondHeight = 0.0;
    // Starts at 1 because ctb[0] has no key.
    for (int n = 1; n <= 15; ++n)
        ColourTable.ctb[n] = readU32("usr_colo", key("ctb", n), def.ColourTable.ctb[n]);
    DisplayColours.bkcol = readU32("usr_colo", "bkcol", def.DisplayColours.bkcol);
    DisplayColours.selcol = readU32("usr_colo", "selcol", def.DisplayColours.selcol);

    auto& nci = NcImportOptions;
    nci.tn = readU16("covnc", "tn", def.NcImportOptions.tn);
    nci.lyr = readU16("covnc", "lyr", def.NcImportOptions.lyr);
    nci.lyfg = readU32("covnc", "lyfg", def.NcImportOptions.lyfg);
    nci.nccol = readU32("covnc", "nccol", def.NcImportOptions.nccol);

    auto& nc = NcSystemData;
    const auto& ncd = def.NcSystemData;
    nc.aCode1 = readString("c_qel", "aCode1", ncd.aCode1);
    nc.aCode2 = readString("c_qel", "aCode2", ncd.aCode2);
    nc.aCode21 = readString("c_qel", "aCode21", ncd.aCode21);
    nc.aCode22 = readString("c_qel", "aCode22", ncd.aCode22);
    nc.aCode3 = readString("c_qel", "aCode3", ncd.aCode3);
    nc.aCode4 = readString("c_qel", "aCode4", ncd.aCode4);
    nc.aCode5 = readString("c_qel", "aCode5", ncd.aCode5);
    nc.aCode6 = readString("c_qel", "aCode6", ncd.aCode6);
    nc.aCode7 = readU16("c_qel", "aCode7", ncd.aCode7);
    nc.aCode8 = readU16("c_qel", "aCode8", ncd.aCode8);
    nc.aCode9 = readString("c_qel", "aCode9", ncd.aCode9);
    nc.aCode10 = readString("c_qel", "aCode10", ncd.aCode10);
    nc.aCode11 = readString("c_qel", "aCode11", ncd.aCode11);
    nc.aCode12 = readString("c_qel", "aCode12", ncd.aCode12);
    nc.aCode13 = readString("c_qel", "aCode13", ncd.aCode13);
    nc.aCode14 = readString("c_qel", "aCode14", ncd.aCode14);
    nc.aCode15 = readString("c_qel", "aCode15", ncd.aCode15);
    nc.aCode16 = readString("c_qel", "aCode16", ncd.aCode16);
    nc.aCode17 = readString("c_qel", "aCode17", ncd.aCode17);
    nc.aCode18 = readU16("c_qel", "aCode18", ncd.aCode18);
    NcWords.aCode24 = readString("c_qel", "aCode24", def.NcWords.aCode24);
    NcWords.aCode25 = readString("c_qel", "aCode25", def.NcWords.aCode25);
    FilePaths.fdef1 = readString("c_qel", "fdef1", def.FilePaths.fdef1);
    FilePaths.fdef2 = readString("c_qel", "fdef2", def.FilePaths.fdef2);

    for (int n = 1; n <= 6; ++n)
        OptionWords[n] = readU16("usr_op", key("usr", n), kOptionWordDefaults[n]);
    // Keeps the low eight bits of word 6 and then clears the fuzzy-connection bit. A stored 339
    // (0x153) becomes 0x53 and then 0x43, which is 67, the default. Word 6 alone gets this
    // treatment, so the reading loop is split around it.
    OptionWords[6] = static_cast<std::uint16_t>((OptionWords[6] & 0xFF) & ~kFuzzyConnectionBit);
    for (int n = 7; n < OptionCount; ++n)
        OptionWords[n] = readU16("usr_op", key("usr", n), kOptionWordDefaults[n]);

    // Stops at 18, so the number mode in entry 19 is neither read nor reset here.
    for (int n = 1; n <= kOptionValueLast; ++n)
        OptionValues[n] = readScaled("usr_oq", key("usrd", n), kOptionValueStored[n]);

    auto& tol = Tolerances;
    // These defaults are in stored units: 40000 is 4.0 and 100 is 0.01.
    tol.leg1 = readScaled("usr_qel", "leg1", 40000);
    tol.leg2 = readScaled("usr_qel", "leg2", 100);
    tol.leg3 = readScaled("usr_qel", "leg3", 100);
    auto& dim = DimensionStyle;
    dim.arrow1 = readU16("usr_qel", "arrow1", def.DimensionStyle.arrow1);
    // The stored defaults of arrow2..4 lie below their thresholds, so a new
    // profile comes up with the clamped values.
    dim.arrow2 = readScaled("usr_qel", "arrow2", 15);
    dim.arrow3 = readScaled("usr_qel", "arrow3", 2);
    dim.arrow4 = readScaled("usr_qel", "arrow4", 1);
    dim.arrow5 = readU16("usr_qel", "arrow5", def.DimensionStyle.arrow5);
    dim.txcol = readU32("usr_colo", "txcol", def.DimensionStyle.txcol);
    dim.arrow7 = readU16("usr_qel", "arrow7", def.DimensionStyle.arrow7);
    dim.arrow8 = readU16("usr_qel", "arrow8", def.DimensionStyle.arrow8);
    TextStyle.wdsie = readU16("usr_qel", "wdsie", def.TextStyle.wdsie);

    // The corrections run after the reads, so they catch zero and negative values from the profile
    // as well. A stored 1 reads as 0.0001 and is kept.
    tol.leg2 = atLeast(tol.leg2, 0.0001, 0.01);
    // A missing leg1 gives 4.0, but a stored 0 gives 5.0.
    tol.leg1 = atLeast(tol.leg1, 0.0001, 5.0);
    tol.leg3 = atLeast(tol.leg3, 0.0001, 0.01);
    // A missing arrow2 reads as 0.0015, lies below 0.01 and becomes 10.0, the same as the field's
    // default in the class.
    dim.arrow2 = atLeast(dim.arrow2, 0.01, 10.0);
    dim.arrow3 = atLeast(dim.arrow3, 0.01, 1.5);
    dim.arrow4 = atLeast(dim.arrow4, 0.01, 1.0);

    // Worked out afresh at each load and not saved, so the program can be moved.
    FilePaths.m_ProgramFolder = programFolder();
}

void SystemData::save() const
{
    using namespace sdstore;
    const auto& ca = CurrentAttributes;
    // The 16-bit fields widen to int without loss, so readU16 gets back the same value.
    writeInt("usr_colo", "grLstyle", ca.grLstyle);
    writeInt("usr_colo", "grLwidth", ca.grLwidth);
    writeInt("usr_colo", "grLlayer", ca.grLlayer);
    writeU32("usr_colo", "grLcolr", ca.grLcolr);
    for (int n = 1; n <= 15; ++n)
        writeU32("usr_colo", key("ctb", n), ColourTable.ctb[n]);
    writeU32("usr_colo", "selcol", DisplayColours.selcol);
    writeU32("usr_colo", "bkcol", DisplayColours.bkcol);

    // "tn" is only ever read: a value set by hand in the profile stays.
    writeInt("covnc", "lyr", NcImportOptions.lyr);
    writeU32("covnc", "lyfg", NcImportOptions.lyfg);
    writeU32("covnc", "nccol", NcImportOptions.nccol);

    const auto& nc = NcSystemData;
    writeString("c_qel", "aCode1", nc.aCode1);
    writeString("c_qel", "aCode2", nc.aCode2);
    writeString("c_qel", "aCode21", nc.aCode21);
    writeString("c_qel", "aCode22", nc.aCode22);
    writeString("c_qel", "aCode3", nc.aCode3);
    writeString("c_qel", "aCode4", nc.aCode4);
    writeString("c_qel", "aCode5", nc.aCode5);
    writeString("c_qel", "aCode6", nc.aCode6);
    writeInt("c_qel", "aCode7", nc.aCode7);
    writeInt("c_qel", "aCode8", nc.aCode8);
    writeString("c_qel", "aCode9", nc.aCode9);
    writeString("c_qel", "aCode10", nc.aCode10);
    writeString("c_qel", "aCode11", nc.aCode11);
    writeString("c_qel", "aCode12", nc.aCode12);
    writeString("c_qel", "aCode13", nc.aCode13);
    writeString("c_qel", "aCode14", nc.aCode14);
    writeString("c_qel", "aCode15", nc.aCode15);
    writeString("c_qel", "aCode16", nc.aCode16);
    writeString("c_qel", "aCode17", nc.aCode17);
    writeInt("c_qel", "aCode18", nc.aCode18);
    writeString("c_qel", "aCode24", NcWords.aCode24);
    writeString("c_qel", "aCode25", NcWords.aCode25);
    writeString("c_qel", "fdef1", FilePaths.fdef1);
    writeString("c_qel", "fdef2", FilePaths.fdef2);

    // Word 6 is written as it stands, with the fuzzy-connection bit if set; load() is what drops
    // that bit.
    for (int n = 1; n < OptionCount; ++n)
        writeInt("usr_op", key("usr", n), OptionWords[n]);
    // Entry 19 is left out, so the number mode does not outlive the run.
    for (int n = 1; n <= kOptionValueLast; ++n)
        writeScaled("usr_oq", key("usrd", n), OptionValues[n]);

    writeScaled("usr_qel", "leg1", Tolerances.leg1);
    writeScaled("usr_qel", "leg2", Tolerances.leg2);
    writeScaled("usr_qel", "leg3", Tolerances.leg3);
    const auto& dim = DimensionStyle;
    writeInt("usr_qel", "arrow1", dim.arrow1);
    writeScaled("usr_qel", "arrow2", dim.arrow2);
    writeScaled("usr_qel", "arrow3", dim.arrow3);
    writeScaled("usr_qel", "arrow4", dim.arrow4);
    writeInt("usr_qel", "arrow5", dim.arrow5);
    writeU32("usr_colo", "txcol", dim.txcol);
    writeInt("usr_qel", "arrow7", dim.arrow7);
    writeInt("usr_qel", "arrow8", dim.arrow8);
    writeInt("usr_qel", "wdsie", TextStyle.wdsie);

    // Comes after the last write so that one flush covers all keys above.
    Profile::flush();
}

// The store is built on the first call, and C++ guarantees that this happens once even with
// several threads. Later access to its fields is not locked. The caller must run load() to get the
// profile's values.
SystemData& theSystemData()
{
    static SystemData store;
    return store;
}
