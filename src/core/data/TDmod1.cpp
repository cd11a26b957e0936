/*
 * Runs the data module's start-up and shutdown. The constructor reads config.ini and its stamp,
 * checks for CONFIG, settles the work folders, loads the support library and opens the start-up
 * tables; the destructor writes the switches back. Failures in both pass through ReportFailure,
 * which logs or shows them and never throws. ChangeSettings and FollowSettings each record the
 * config.ini stamp together with the switches they hold.
 */
#include "TDmod1.h"

#include "CycleLock.h"
#include "FileNames.h"
#include "FolderUtils.h"
#include "SharedFolder.h"
#include "TableLayouts.h"
#include "kz/Error.h"

#include <dlfcn.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace data {

namespace {

// A path with no file-name part already ends in a separator; appending an empty part adds one,
// e.g. /opt/mt102 becomes /opt/mt102/.
fs::path WithTrailingSlash(fs::path folder)
{
    if (!folder.has_filename())
        return folder;
    return folder / "";
}

// How long a settings change waits for another program's cycle in hand.
constexpr std::chrono::milliseconds kSettingsPatience{5000};

SupportFunction FindFunction(void* library, const char* name)
{
    // dlsym gives null for a missing symbol, so TestData or TestKov may be null.
    return reinterpret_cast<SupportFunction>(::dlsym(library, name));
}

} // namespace

fs::path ExecutableFolder()
{
    // /proc/self/exe is the link to the running executable; read_symlink throws when it cannot be
    // read.
    return WithTrailingSlash(fs::read_symlink("/proc/self/exe").parent_path());
}

void TDmod1::CloseLibrary::operator()(void* library) const
{
    ::dlclose(library);
}

// Start-up takes ProgramDir from these default folders.
TDmod1::TDmod1(const fs::path& programDir, UserNotifier& notifier, const kz::Clock& clock)
    : m_notifier(notifier), m_log(WithTrailingSlash(programDir), clock),
      m_folders(DefaultWorkFolders(WithTrailingSlash(programDir)))
{
    DataModule1Create();
}

TDmod1::~TDmod1()
{
    DataModuleDestroy();
}

void TDmod1::DataModule1Create()
{
    try {
        const fs::path programDir = m_folders.ProgramDir;
        KeepGroupAccessIn(programDir);
        // The stamp is taken before the read, so a change landing between them leaves a different
        // stamp for FollowSettings to notice.
        m_settingsStamp = StampOf(ConfigIniPath(programDir));
        m_settings = LoadSettings(ConfigIniPath(programDir));
        // Set only once the read succeeded; any earlier failure keeps shutdown from overwriting
        // config.ini.
        m_settingsLoaded = true;
        // Start-up goes on after the request to end.
        if (!ExistsNoCase(programDir, "CONFIG")) {
            m_notifier.ShowMessage("Файлы, необходимые для работы программы, не "
                                   "найдены.\r\nПрограмма будет закрыта");
            m_notifier.RequestEnd();
        }
        m_helpFile = programDir / "help" / "help.hlp";
        m_configured = ReadConfiguredFolders(programDir);
        m_folders = UsedWorkFolders(programDir, m_configured);
        if (std::error_code ec; !fs::is_directory(m_folders.DirLogErr, ec))
            CreateFolder(m_folders.DirLogErr);
        LoadSupportLibrary();
        OpenTables();
    } catch (const std::exception& e) {
        ReportFailure({}, e);
    }
}

void TDmod1::LoadSupportLibrary()
{
    try {
        // RTLD_NOW resolves every symbol at load, so a library that cannot be fully bound fails
        // here; a null handle leaves m_library empty.
        m_library.reset(::dlopen((m_folders.ProgramDir / "kolva32.dll").c_str(), RTLD_NOW));
        if (m_library == nullptr) {
            m_notifier.ShowMessage(
                "Не удалось подгрузить библиотеку kolva32.dll\r\nПроверте, находится "
                "ли файл kolva32.dll в папке с программой.\r\nПрограмма будет "
                "закрыта.");
            m_notifier.RequestEnd();
            // Both function pointers stay null.
            return;
        }
        m_testData = FindFunction(m_library.get(), "TestData");
        m_testKov = FindFunction(m_library.get(), "TestKov");
    } catch (const std::exception& e) {
        ReportFailure({}, e);
    }
}

// A table that cannot be opened raises: it and the tables after it stay
// closed.
void TDmod1::OpenTables()
{
    const fs::path folder = ResolveNoCase(m_folders.ProgramDir, "Config");
    const auto& layouts = StartupTables();
    // Table(TableId) indexes these slots directly, so the layouts must come in TableId order.
    for (std::size_t i = 0; i < layouts.size(); ++i)
        m_tables[i] =
            std::make_unique<DbfTable>(folder, layouts[i].fileName, BindingsOf(layouts[i]));
}

void TDmod1::RefreshTables()
{
    // Slots of tables that never opened are null and skipped.
    for (const std::unique_ptr<DbfTable>& table : m_tables)
        if (table)
            table->Refresh();
}

void TDmod1::ChangeSettings(TProcSettings changed)
{
    // AUTO follows TIME as LoadSettings makes it, e.g. TIME 0 gives AUTO false.
    changed.AUTO = changed.TIME != 0;
    const CycleLock lock(m_folders.ProgramDir, kSettingsPatience);
    // Without the lock nothing is written and the switches in use stay as they were.
    if (!lock.Held())
        throw kz::Error("Папка программы занята другой программой, настройки не сохранены: ",
                        m_folders.ProgramDir);
    const fs::path ini = ConfigIniPath(m_folders.ProgramDir);
    // The comparison is against the switches in use, so a key another program changed in the file
    // stays as it is unless it was changed here too.
    SaveChangedSettings(ini, m_settings, changed);
    m_settings = changed;
    // Restamped after the write, so FollowSettings compares against the file as written here.
    m_settingsStamp = StampOf(ini);
}

// A stamp taken within a second of the file's change may miss a second
// change in the same tick: the file is read again until the stamp settles.
bool TDmod1::FollowSettings()
{
    const fs::path ini = ConfigIniPath(m_folders.ProgramDir);
    const FileStamp stamp = StampOf(ini);
    if (stamp == m_settingsStamp && !ChangedLately(stamp))
        return false;
    m_settingsStamp = stamp;
    m_settings = LoadSettings(ini);
    m_settingsLoaded = true;
    return true;
}

void TDmod1::DataModuleDestroy()
{
    static constexpr std::string_view kContext = "Запись конфигурации. \r\n";
    try {
        // Raised so that the notice goes through ReportFailure with the shutdown context.
        if (!m_settingsLoaded)
            throw kz::Error("Настройки не были прочитаны при запуске, файл оставлен без "
                            "изменений: ",
                            ConfigIniPath(m_folders.ProgramDir));
        SaveSettings(ConfigIniPath(m_folders.ProgramDir), m_settings);
    } catch (const std::exception& e) {
        ReportFailure(kContext, e);
    }
}

void TDmod1::ReportFailure(std::string_view context, const std::exception& error) noexcept
{
    try {
        const kz::UserText text = kz::UserText(context) + "ОШИБКА: " + kz::TextOf(error);
        // The log takes CP1251; only when it cannot be written is the text shown, with a line
        // naming the log's path.
        if (m_log.TryWriteUserLog(text.Cp1251()))
            return;
        m_notifier.ShowError(text + "\r\n" +
                             kz::UserText("Не удалось записать файл ", m_log.Path()));
    } catch (...) {
        // Nothing is left to tell the failure to.
    }
}

} // namespace data
