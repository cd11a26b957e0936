#include "ProgramRun.h"
#include "data/DbfTable.h"
#include "data/TableLayouts.h"
#include "kz/Cp1251Text.h"
#include "support/ProgramFolderLayout.h"
#include "support/TestFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>

using data::test::ReadBytes;
using data::test::TestFolder;
namespace fs = std::filesystem;

namespace {

const std::string kToday = "12.12.2026";

// A mount over `target` for the length of a test.
class Mount {
public:
    Mount(const std::string& source, const std::string& target, const char* type,
          unsigned long flags, const char* options)
        : m_target(target)
    {
        m_mounted = ::mount(source.c_str(), target.c_str(), type, flags, options) == 0;
        m_error = m_mounted ? 0 : errno;
    }
    ~Mount()
    {
        if (m_mounted)
            ::umount2(m_target.c_str(), MNT_DETACH);
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    // Changes the flags of the mount in place.
    void Remount(unsigned long flags)
    {
        if (m_mounted &&
            ::mount(nullptr, m_target.c_str(), nullptr, MS_REMOUNT | flags, nullptr) != 0)
            m_error = errno;
    }
    bool Mounted() const { return m_mounted && m_error == 0; }
    std::string Error() const { return std::strerror(m_error); }

private:
    std::string m_target;
    bool m_mounted = false;
    int m_error = 0;
};

using Mounts = std::vector<std::unique_ptr<Mount>>;

// A tmpfs of 64 KiB over `folder`, filled up to the last byte.
std::unique_ptr<Mount> FullFileSystem(const std::string& folder)
{
    auto mount = std::make_unique<Mount>("tmpfs", folder, "tmpfs", 0, "size=64k");
    if (mount->Mounted()) {
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size())).flush())
            ;
    }
    return mount;
}

std::unique_ptr<Mount> ReadOnlyFileSystem(const std::string& folder)
{
    return std::make_unique<Mount>("tmpfs", folder, "tmpfs", MS_RDONLY, "size=64k");
}

// `path` bound over itself and made read-only.
std::unique_ptr<Mount> ReadOnlyBinding(const std::string& path)
{
    auto bind = std::make_unique<Mount>(path, path, nullptr, MS_BIND, nullptr);
    bind->Remount(MS_BIND | MS_RDONLY);
    return bind;
}

std::string UserLog(const std::string& program)
{
    return kz::Utf8FromCp1251(ReadBytes(program + "Log/UserLog.log"));
}

struct Case {
    const char* name;
    bool faulty; // the delivered file is rejected
    // The fault, made in the program folder; the mounts it needs, if any.
    std::function<Mounts(const std::string&)> setUp;
    int status;
    std::string err;           // standard error, "{P}" standing for the program folder
    std::string logLine;       // the end of the user log
    std::string placedAt;      // where the payment file is afterwards, whole
    bool reported;             // its error report was saved
    bool protocol = true;      // the day's protocol was written
    bool notice = status != 0; // the failure notice of a stop is on the monitor
};

std::string WithProgram(std::string text, const std::string& program)
{
    for (auto at = text.find("{P}"); at != std::string::npos; at = text.find("{P}"))
        text.replace(at, 3, program);
    return text;
}

Mounts One(std::unique_ptr<Mount> mount)
{
    Mounts mounts;
    mounts.push_back(std::move(mount));
    return mounts;
}

const std::string kNoReportFolder = "Не удалось создать папку {P}LogErr/" + kToday;

std::string LogNotFound(const std::string& folder, const std::string& arrow)
{
    return "Папка протоколов работы «" + folder +
           "» не найдена (config.ini, [Directories] Log). Укажите её в Сервис " + arrow +
           " Папки...";
}

const char* const kNotice = "В процессе работы программы произошла ошибка. \n"
                            "Рекомендуем перезапустить программу. \n";

const std::vector<Case> kCases = {
    {"OutFull", false, [](const std::string& p) { return One(FullFileSystem(p + "Out")); }, 1,
     "Ошибка: Не удалось скопировать файл {P}Out/a.txt\n",
     "Не удалось скопировать файл {P}Out/a.txt\r\n", "In/a.txt", false},
    {"ErrorFull", true, [](const std::string& p) { return One(FullFileSystem(p + "Error")); }, 1,
     "Ошибка: Не удалось скопировать файл {P}Error/" + kToday + "/a.txt\n",
     "Не удалось скопировать файл {P}Error/" + kToday + "/a.txt\r\n", "In/a.txt", true},
    // No half report stays under the report's name.
    {"LogErrFull", true,
     [](const std::string& p) {
         fs::create_directory(p + "LogErr/" + kToday);
         return One(FullFileSystem(p + "LogErr/" + kToday));
     },
     1, "Ошибка: Не удалось записать файл {P}LogErr/" + kToday + "/a.txt_1.err\n",
     "Не удалось записать файл {P}LogErr/" + kToday + "/a.txt_1.err\r\n", "In/a.txt", false},
    {"OutReadOnly", false, [](const std::string& p) { return One(ReadOnlyFileSystem(p + "Out")); },
     1, "Ошибка: Не удалось скопировать файл {P}Out/a.txt\n",
     "Не удалось скопировать файл {P}Out/a.txt\r\n", "In/a.txt", false},
    {"LogErrReadOnly", true,
     [](const std::string& p) { return One(ReadOnlyFileSystem(p + "LogErr")); }, 1,
     "Ошибка: " + kNoReportFolder + "\n", kNoReportFolder + "\r\n", "In/a.txt", false},
    {"LogErrMissing", true,
     [](const std::string& p) {
         fs::remove(p + "LogErr");
         return Mounts{};
     },
     0, "", "", "Error/" + kToday + "/a.txt", true},
    // Told at start; the user log makes its own folder again, which is the
    // protocol's too, so the protocol is written after all.
    {"LogMissing", false,
     [](const std::string& p) {
         fs::remove(p + "Log");
         return Mounts{};
     },
     0, LogNotFound("{P}Log", "→") + "\n", LogNotFound("{P}Log", "->") + "\r\n", "Out/a.txt",
     false},
    // Told at start; the protocol's lines are lost and told again.
    {"ProtocolFolderMissing", false,
     [](const std::string& p) {
         data::test::WriteBytes(p + "config.ini", "[Directories]\r\nLog=" + p + "Protocols\r\n");
         return Mounts{};
     },
     1, LogNotFound("{P}Protocols", "→") + "\n",
     "Не удалось записать протокол работы в файл {P}Protocols/" + kToday + ".log\r\n", "Out/a.txt",
     false, false, false},
    {"ConfigIniReadOnly", false,
     [](const std::string& p) {
         data::test::WriteBytes(p + "config.ini", "[CLR]\r\nField70=1\r\n");
         return One(ReadOnlyBinding(p + "config.ini"));
     },
     0, "", "Запись конфигурации. \r\nОШИБКА: Не удалось заменить файл {P}config.ini\r\n",
     "Out/a.txt", false},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class FileSystemFaults : public testing::TestWithParam<Case> {};

} // namespace

// Faults of the file system end in a clear message (standard error, the user
// log and the failure notice on the monitor); the payment file stays in In.
TEST_P(FileSystemFaults, EachEndsWithAMessageAndTheFileKept)
{
    const Case& c = GetParam();
    TestFolder program;
    const std::string p = program.Dir();
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, p);
    const std::string bytes = hostile::Payment(c.faulty);
    hostile::DeliverAged(p + "In/a.txt", bytes);
    const Mounts mounts = c.setUp(p);
    for (const auto& mount : mounts)
        if (!mount->Mounted())
            GTEST_SKIP() << "mount is not permitted here (" << mount->Error()
                         << "); this file-system fault was not tried";
    const hostile::RunResult run = hostile::RunProcess(p);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, WithProgram(c.err, p));
    const std::string log = UserLog(p);
    EXPECT_TRUE(log.ends_with(WithProgram(c.logLine, p))) << log;
    EXPECT_EQ(run.out.find(kNotice) != std::string::npos, c.notice) << run.out;
    EXPECT_EQ(ReadBytes(p + c.placedAt), bytes);
    for (const std::string& place :
         std::vector<std::string>{"In/a.txt", "Out/a.txt", "Error/" + kToday + "/a.txt"})
        EXPECT_EQ(fs::exists(p + place), place == c.placedAt) << place;
    EXPECT_EQ(fs::exists(p + "Log/" + kToday + ".log"), c.protocol);
    EXPECT_EQ(fs::exists(p + "LogErr/" + kToday + "/a.txt_1.err"), c.reported);
    for (const data::TableLayout& layout : data::StartupTables())
        EXPECT_NO_THROW(data::DbfTable(p + "CONFIG", layout.fileName, {}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSystemFaults, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });
