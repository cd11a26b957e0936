#include "TDmod1.h"

#include "FileNames.h"
#include "TableLayouts.h"
#include "kz/Cp1251Text.h"

#include <dlfcn.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace data {

namespace {

std::string WithTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

const std::string& ErrorPrefix()
{
    static const std::string text = kz::Cp1251("ОШИБКА: ");
    return text;
}

} // namespace

std::string ExecutableFolder()
{
    return WithTrailingSlash(fs::read_symlink("/proc/self/exe").parent_path().string());
}

TDmod1::TDmod1(std::string programDir, UserNotifier& notifier, const kz::Clock& clock)
    : m_notifier(notifier), m_log(WithTrailingSlash(programDir), clock)
{
    m_folders.ProgramDir = WithTrailingSlash(std::move(programDir));
    DataModule1Create();
}

TDmod1::~TDmod1()
{
    DataModuleDestroy();
}

void TDmod1::DataModule1Create()
{
    try {
        const std::string& programDir = m_folders.ProgramDir;
        m_settings = LoadSettings(ConfigIniPath(programDir));
        if (!ExistsNoCase(programDir, "CONFIG")) {
            m_notifier.ShowMessage(kz::Cp1251("Файлы, необходимые для работы программы, не "
                                              "найдены.\r\nПрограмма будет закрыта"));
            m_notifier.RequestEnd();
        }
        m_helpFile = programDir + "help/help.hlp";
        m_folders = ReadWorkFolders(programDir);
        if (!fs::exists(m_folders.DirLogErr))
            fs::create_directory(m_folders.DirLogErr);
        LoadSupportLibrary();
        OpenTables();
    } catch (const std::exception& e) {
        m_log.WriteUserLog(ErrorPrefix() + e.what());
    }
}

void TDmod1::LoadSupportLibrary()
{
    try {
        m_library = ::dlopen((m_folders.ProgramDir + "kolva32.dll").c_str(), RTLD_NOW);
        if (m_library == nullptr) {
            m_notifier.ShowMessage(
                kz::Cp1251("Не удалось подгрузить библиотеку kolva32.dll\r\nПроверте, находится "
                           "ли файл kolva32.dll в папке с программой.\r\nПрограмма будет "
                           "закрыта."));
            m_notifier.RequestEnd();
            return;
        }
        m_testData = ::dlsym(m_library, "TestData");
        m_testKov = ::dlsym(m_library, "TestKov");
    } catch (const std::exception& e) {
        m_log.WriteUserLog(ErrorPrefix() + e.what());
    }
}

void TDmod1::OpenTables()
{
    const std::string folder = ResolveNoCase(m_folders.ProgramDir, "Config");
    const auto& layouts = StartupTables();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        m_tables[i] =
            std::make_unique<DbfTable>(folder, layouts[i].fileName, BindingsOf(layouts[i]));
    m_errorStats = std::make_unique<ErrorLogStats>(*Table(TableId::ErrorLog));
}

void TDmod1::DataModuleDestroy()
{
    try {
        SaveSettings(ConfigIniPath(m_folders.ProgramDir), m_settings);
    } catch (const std::exception& e) {
        try {
            m_log.WriteUserLog(kz::Cp1251("Запись конфигурации. \r\nОШИБКА: ") + e.what());
        } catch (const std::exception&) {
            // Nothing is left to report to while the program ends.
        }
    }
}

} // namespace data
