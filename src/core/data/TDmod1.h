#pragma once

#include "DbfTable.h"
#include "FileStamp.h"
#include "ProcSettings.h"
#include "RegsReader.h"
#include "UserLog.h"
#include "UserNotifier.h"
#include "WorkFolders.h"

#include <array>
#include <exception>
#include <filesystem>
#include <memory>

namespace data {

// The tables of the data module, in their opening order.
enum class TableId { Struct, Statistic, ErrorLog, ErrorStr, Pensfund, KNP, ObnovDate };
inline constexpr std::size_t kTableCount = 7;

// A function of the support library kolva32.dll.
using SupportFunction = int (*)();

// The data module: settings, work folders, support library and tables of one
// run. Construction runs the start-up steps, destruction writes the settings
// back. Failures of start-up go to the user log or, when the program cannot
// work, to the notifier with a request to end.
class TDmod1 {
public:
    // `programDir` is the folder of the executable.
    TDmod1(const std::filesystem::path& programDir, UserNotifier& notifier, const kz::Clock& clock);
    ~TDmod1();
    TDmod1(const TDmod1&) = delete;
    TDmod1& operator=(const TDmod1&) = delete;

    const TProcSettings& ProcSettings() const { return m_settings; }
    // Writes to config.ini, inside the program folder's lock, the switches of
    // `changed` that differ from those in use, and uses them from then on.
    // Raises kz::Error when the lock or the file cannot be had.
    void ChangeSettings(TProcSettings changed);
    // Reads the switches again when config.ini changed since they were last
    // read or written here; true when they were.
    bool FollowSettings();
    WorkFolders& Folders() { return m_folders; }
    // The five folders as config.ini held them at start-up, and how each was taken.
    const ConfiguredFolders& Configured() const { return m_configured; }
    const std::filesystem::path& HelpFile() const { return m_helpFile; }
    const UserLog& Log() const { return m_log; }

    // The table when it is open, else nullptr.
    DbfTable* Table(TableId id) const { return m_tables[static_cast<std::size_t>(id)].get(); }
    RegsReader& Regs() { return m_regs; }
    // Takes every open table as it is on disk now. Called under the program
    // folder's lock before anything is counted, so that no row count or row
    // another program has changed since is written back.
    void RefreshTables();

    bool SupportLibraryLoaded() const { return m_library != nullptr; }
    SupportFunction TestData() const { return m_testData; }
    SupportFunction TestKov() const { return m_testKov; }

private:
    void DataModule1Create();
    void LoadSupportLibrary();
    void OpenTables();
    void DataModuleDestroy();
    // The guard of start-up and shutdown: the failure goes to the user log,
    // or, when even that cannot be written, to the notifier. Never raises.
    void ReportFailure(std::string_view context, const std::exception& error) noexcept;

    UserNotifier& m_notifier;
    UserLog m_log;
    TProcSettings m_settings;
    ConfiguredFolders m_configured;
    WorkFolders m_folders;
    std::filesystem::path m_helpFile;
    // Start-up read the switches; otherwise shutdown leaves config.ini alone.
    bool m_settingsLoaded = false;
    FileStamp m_settingsStamp;
    std::array<std::unique_ptr<DbfTable>, kTableCount> m_tables;
    RegsReader m_regs;
    // The dlopen handle, closed with the module.
    struct CloseLibrary {
        void operator()(void* library) const;
    };
    std::unique_ptr<void, CloseLibrary> m_library;
    SupportFunction m_testData = nullptr;
    SupportFunction m_testKov = nullptr;
};

// The folder of the running executable, ending with "/".
std::filesystem::path ExecutableFolder();

} // namespace data
