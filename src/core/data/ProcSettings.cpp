#include "ProcSettings.h"

#include "IniFile.h"

namespace data {

namespace {
constexpr std::string_view kClr = "CLR";
constexpr std::string_view kFiles = "FILES";
} // namespace

TProcSettings LoadSettings(const std::filesystem::path& iniPath)
{
    const IniFile ini(iniPath);
    const TProcSettings defaults;
    TProcSettings s;
    s.CHECK = ini.ReadBool(kClr, "CHECK", defaults.CHECK);
    s.RNN_CHK = ini.ReadBool(kClr, "RNN_CHK", defaults.RNN_CHK);
    s.IDN_CRC_ONLY = ini.ReadBool(kClr, "IDN_CRC_ONLY", defaults.IDN_CRC_ONLY);
    s.TIME = ini.ReadInteger(kFiles, "TIME", defaults.TIME);
    s.AUTO = s.TIME != 0;
    s.END = ini.ReadBool(kFiles, "END", defaults.END);
    s.File = ini.ReadBool(kFiles, "File", defaults.File);
    s.KAZ1048 = ini.ReadBool(kFiles, "KAZ1048", defaults.KAZ1048);
    s.OUTASDATE = ini.ReadBool(kClr, "OUTASDATE", defaults.OUTASDATE);
    s.DELEMPTY = ini.ReadBool(kClr, "DELEMPTY", defaults.DELEMPTY);
    s.DEBUG = ini.ReadBool(kClr, "DEBUG", defaults.DEBUG);
    s.Field70 = ini.ReadInteger(kClr, "Field70", defaults.Field70);
    if (s.Field70 < 0 || s.Field70 > 2)
        s.Field70 = 2;
    return s;
}

void SaveSettings(const std::filesystem::path& iniPath, const TProcSettings& s)
{
    IniFile ini(iniPath);
    ini.WriteBool(kClr, "CHECK", s.CHECK);
    ini.WriteBool(kClr, "RNN_CHK", s.RNN_CHK);
    ini.WriteBool(kClr, "IDN_CRC_ONLY", s.IDN_CRC_ONLY);
    ini.WriteBool(kClr, "OUTASDATE", s.OUTASDATE);
    ini.WriteBool(kClr, "DELEMPTY", s.DELEMPTY);
    ini.WriteBool(kClr, "DEBUG", s.DEBUG);
    ini.WriteBool(kFiles, "AUTO", s.AUTO);
    ini.WriteInteger(kFiles, "TIME", s.TIME);
    ini.WriteBool(kFiles, "END", s.END);
    ini.WriteBool(kFiles, "File", s.File);
    ini.WriteBool(kFiles, "KAZ1048", s.KAZ1048);
    ini.WriteInteger(kClr, "Field70", s.Field70);
    ini.Save();
}

swift::ReaderOptions ReaderOptionsOf(const TProcSettings& s)
{
    return {.kaz1048 = s.KAZ1048, .field70 = s.Field70, .idnCrcOnly = s.IDN_CRC_ONLY};
}

} // namespace data
