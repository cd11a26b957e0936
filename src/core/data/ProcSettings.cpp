#include "ProcSettings.h"

#include "IniFile.h"

#include <array>
#include <variant>

namespace data {

namespace {

using swift::Field70Placement;

constexpr std::string_view kClr = "CLR";
constexpr std::string_view kFiles = "FILES";

// The member a switch is kept in; Field70 is an integer in config.ini.
using Member =
    std::variant<bool TProcSettings::*, int TProcSettings::*, Field70Placement TProcSettings::*>;

// One switch of config.ini. Its default is that of its member in TProcSettings.
struct Switch {
    std::string_view section;
    std::string_view key;
    Member member;
    bool read = true;       // AUTO is only written: on reading it follows TIME
    bool atShutdown = true; // TRAY is written only when it is changed
};

// In the order they are written. Reading goes the same way: reads do not
// depend on each other.
constexpr std::array<Switch, 13> kSwitches{{
    {kClr, "CHECK", &TProcSettings::CHECK},
    {kClr, "RNN_CHK", &TProcSettings::RNN_CHK},
    {kClr, "IDN_CRC_ONLY", &TProcSettings::IDN_CRC_ONLY},
    {kClr, "OUTASDATE", &TProcSettings::OUTASDATE},
    {kClr, "DELEMPTY", &TProcSettings::DELEMPTY},
    {kClr, "DEBUG", &TProcSettings::DEBUG},
    {kFiles, "AUTO", &TProcSettings::AUTO, false},
    {kFiles, "TIME", &TProcSettings::TIME},
    {kFiles, "END", &TProcSettings::END},
    {kFiles, "File", &TProcSettings::File},
    {kFiles, "KAZ1048", &TProcSettings::KAZ1048},
    {kClr, "Field70", &TProcSettings::Field70},
    {kFiles, "TRAY", &TProcSettings::TRAY, true, false},
}};

template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// A stored rule out of range gives the default rule.
Field70Placement Field70FromIni(int value)
{
    if (value < 0 || value > 2)
        return Field70Placement::Either;
    return static_cast<Field70Placement>(value);
}

void ReadSwitch(const IniFile& ini, const Switch& sw, TProcSettings& s)
{
    static const TProcSettings defaults;
    std::visit(
        Overloaded{
            [&](bool TProcSettings::*m) { s.*m = ini.ReadBool(sw.section, sw.key, defaults.*m); },
            [&](int TProcSettings::*m) { s.*m = ini.ReadInteger(sw.section, sw.key, defaults.*m); },
            [&](Field70Placement TProcSettings::*m) {
                s.*m = Field70FromIni(
                    ini.ReadInteger(sw.section, sw.key, static_cast<int>(defaults.*m)));
            },
        },
        sw.member);
}

void WriteSwitch(IniFile& ini, const Switch& sw, const TProcSettings& s)
{
    std::visit(Overloaded{
                   [&](bool TProcSettings::*m) { ini.WriteBool(sw.section, sw.key, s.*m); },
                   [&](int TProcSettings::*m) { ini.WriteInteger(sw.section, sw.key, s.*m); },
                   [&](Field70Placement TProcSettings::*m) {
                       ini.WriteInteger(sw.section, sw.key, static_cast<int>(s.*m));
                   },
               },
               sw.member);
}

bool Differs(const Switch& sw, const TProcSettings& a, const TProcSettings& b)
{
    return std::visit([&](auto member) { return a.*member != b.*member; }, sw.member);
}

} // namespace

TProcSettings LoadSettings(const std::filesystem::path& iniPath)
{
    const IniFile ini(iniPath);
    TProcSettings s;
    for (const Switch& sw : kSwitches)
        if (sw.read)
            ReadSwitch(ini, sw, s);
    s.AUTO = s.TIME != 0;
    return s;
}

void SaveSettings(const std::filesystem::path& iniPath, const TProcSettings& s)
{
    IniFile ini(iniPath);
    for (const Switch& sw : kSwitches)
        if (sw.atShutdown)
            WriteSwitch(ini, sw, s);
    ini.Save();
}

void SaveChangedSettings(const std::filesystem::path& iniPath, const TProcSettings& before,
                         const TProcSettings& after)
{
    IniFile ini(iniPath);
    for (const Switch& sw : kSwitches)
        if (Differs(sw, before, after))
            WriteSwitch(ini, sw, after);
    ini.Save();
}

} // namespace data
