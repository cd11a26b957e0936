#pragma once

#include "swift_interfaces/Field70Placement.h"

#include <filesystem>

namespace data {

// The processing switches of config.ini ([CLR] and [FILES]), read once at
// start-up and written back at shutdown. TRAY is newer than the others: older
// config.ini files lack it, so it is written only when it is changed.
struct TProcSettings {
    bool CHECK = false;
    bool AUTO = false;
    int TIME = 0;
    bool END = false;
    bool File = false;
    bool RNN_CHK = false;
    bool IDN_CRC_ONLY = true;
    bool OUTASDATE = false;
    bool KAZ1048 = false;
    bool DELEMPTY = false;
    bool DEBUG = false;
    // The main window goes to the system tray and tells of rejected files there.
    bool TRAY = true;
    swift::Field70Placement Field70 = swift::Field70Placement::Either;
};

// Reads the switches from the config.ini at `iniPath`; missing keys and values
// that are not integers give the defaults.
TProcSettings LoadSettings(const std::filesystem::path& iniPath);

// Writes all twelve switches to the config.ini at `iniPath`.
void SaveSettings(const std::filesystem::path& iniPath, const TProcSettings& settings);

// Writes to the config.ini at `iniPath` only the switches of `after` that
// differ from `before`; every other line stays as it is.
void SaveChangedSettings(const std::filesystem::path& iniPath, const TProcSettings& before,
                         const TProcSettings& after);

} // namespace data
