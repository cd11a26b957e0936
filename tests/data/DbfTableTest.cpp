/*
 * Checks DbfTable against files other tools read and write: rows it posts must be read back by the
 * Python dbfread reader, tables written by the Python dbf package must open, and opening fails
 * with a message naming the field or file. Crash tests fork a child that writes and is then killed
 * or barred from growing the file, and the parent reopens the table to see what reached disk.
 * Tables are made with DbfTable::Create from field definitions and opened with bindings giving
 * each field the kind it is read and written as.
 */
#include "data/DbfTable.h"

#include "kz/Cp1251Text.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace data;
using namespace data::test;
using namespace std::chrono;

namespace {

// Each definition gives name, type letter, length and, for N, optional decimals; each binding must
// name an existing field of a fitting type, or opening fails.
const std::vector<FieldDef> kSampleFields{
    {"NAME", 'C', 20}, {"DAY", 'D', 8}, {"COUNT", 'N', 10}, {"OK", 'L', 1}};
const std::vector<FieldBinding> kSampleBindings{{"NAME", FieldKind::Character},
                                                {"DAY", FieldKind::Date},
                                                {"COUNT", FieldKind::Integer},
                                                {"OK", FieldKind::Logical}};

constexpr kz::Date kDay{year{2026}, month{12}, day{12}};

// Append starts a new row and Post writes it; the name is converted from UTF-8 to CP1251 before it
// is set.
void AppendSample(DbfTable& table, std::string_view utf8Name, kz::Date date, int count, bool ok)
{
    table.Append();
    table.SetString("NAME", kz::Cp1251(utf8Name));
    table.SetDate("DAY", date);
    table.SetInteger("COUNT", count);
    table.SetBoolean("OK", ok);
    table.Post();
}

} // namespace

TEST(DbfTable, RowsWeWriteAreReadByDbfread)
{
    TestFolder folder;
    DbfTable::Create(folder / "sample.dbf", kSampleFields);
    {
        // The table lives in its own block so it is closed before dbfread reads the file.
        DbfTable table(folder.Dir(), "sample.dbf", kSampleBindings);
        // 2147483647, the largest int, fits N(10); the empty date of the second row is read by
        // dbfread as None.
        AppendSample(table, "Пустая строка", kDay, 2147483647, true);
        AppendSample(table, "Ёж", kz::kEmptyDate, -5, false);
        // First then Edit changes the first row in place: its COUNT becomes 7.
        ASSERT_TRUE(table.First());
        table.Edit();
        table.SetInteger("COUNT", 7);
        table.Post();
    }
    // Cyrillic stored in 866, read back through the code page the header declares.
    EXPECT_EQ(DbfreadRows(folder / "sample.dbf"),
              "NAME=Пустая строка|DAY=2026-12-12|COUNT=7|OK=True\n"
              "NAME=Ёж|DAY=None|COUNT=-5|OK=False\n");
    EXPECT_EQ(ReadBytes(folder / "sample.dbf").substr(29, 1), "\x65"); // LDID 101: code page 866
}

TEST(DbfTable, OpensTableWrittenByPythonDbfWithDeletedRowHidden)
{
    TestFolder folder;
    // The Python side writes an extra field EXTRA, left unbound here, and deletes the second row;
    // the file is made as PYDBF.DBF but opened as pydbf.dbf, so the name is found regardless of
    // case.
    RunPython(R"(import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'NAME C(20); DAY D; COUNT N(10,0); OK L; EXTRA C(5)',
              dbf_type='db3', codepage='cp866')
t.open(dbf.READ_WRITE)
t.append(('Первый', datetime.date(2026, 1, 31), 12, True, 'x'))
t.append(('Удалённый', datetime.date(2026, 2, 1), 13, False, 'y'))
t.append(('Третий', datetime.date(2026, 3, 1), -14, False, 'z'))
dbf.delete(t[1])
t.close()
)",
              folder / "PYDBF.DBF");
    DbfTable table(folder.Dir(), "pydbf.dbf", kSampleBindings);
    std::vector<std::string> seen;
    // Walking from Last back with Prior skips the deleted row, so two rows appear, newest first.
    for (bool found = table.Last(); found; found = table.Prior())
        seen.push_back(kz::Utf8FromCp1251(table.AsString("NAME")) + " " +
                       std::to_string(table.AsInteger("COUNT")) + " " +
                       std::to_string(static_cast<unsigned>(table.AsDate("DAY").month())) +
                       (table.AsBoolean("OK") ? " T" : " F"));
    EXPECT_EQ(seen, (std::vector<std::string>{"Третий -14 3 F", "Первый 12 1 T"}));
}

TEST(DbfTable, OpenFailsWithEngineMessage)
{
    struct Case {
        const char* name;
        std::vector<FieldDef> fields;
        std::vector<FieldBinding> bindings;
        std::string message; // after "Поле " or "Нет поля ", with the table's path between
    };
    const std::vector<Case> cases{
        {"missing field",
         {{"ID", 'C', 9}},
         {{"NAME", FieldKind::Character}},
         "Нет поля NAME в таблице {T}"},
        {"decimals in an integer field",
         {{"SUM", 'N', 10, 2}},
         {{"SUM", FieldKind::Integer}},
         "Поле SUM таблицы {T} имеет тип N(10,2), нужен тип: целое число"},
        {"character field bound as date",
         {{"DATE", 'C', 8}},
         {{"DATE", FieldKind::Date}},
         "Поле DATE таблицы {T} имеет тип C(8,0), нужен тип: дата"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        DbfTable::Create(folder / "t.dbf", c.fields);
        try {
            DbfTable table(folder.Dir(), "t.dbf", c.bindings);
            FAIL() << "opened";
        } catch (const DbfError& e) {
            std::string message = c.message;
            // {T} is replaced by the table's full path.
            message.replace(message.find("{T}"), 3, folder / "t.dbf");
            EXPECT_EQ(e.Text().Utf8(), message);
        }
    }
    TestFolder folder;
    // The inner catch checks the message and rethrows so EXPECT_THROW still sees a DbfError.
    EXPECT_THROW(
        {
            try {
                DbfTable table(folder.Dir(), "none.dbf", kSampleBindings);
            } catch (const DbfError& e) {
                EXPECT_EQ(e.Text().Utf8(), "Не найден файл таблицы " + (folder / "none.dbf"));
                throw;
            }
        },
        DbfError);
}

TEST(DbfTable, PostedRowSurvivesKilledProcess)
{
    TestFolder folder;
    DbfTable::Create(folder / "kill.dbf", kSampleFields);
    {
        DbfTable table(folder.Dir(), "kill.dbf", kSampleBindings);
        AppendSample(table, "Первый", kDay, 1, true);
    }
    // The pipe makes the parent wait until both posts are done before it kills the child.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child appends a second row and edits the first, reports through the pipe, then waits to
    // be killed; SIGKILL leaves no chance to close the table, so the parent sees only what each
    // Post put on disk.
    if (child == 0) {
        DbfTable table(folder.Dir(), "kill.dbf", kSampleBindings);
        AppendSample(table, "Второй", kDay, 2, false);
        table.First();
        table.Edit();
        table.SetInteger("COUNT", 10);
        table.Post();
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(DbfreadRows(folder / "kill.dbf"), "NAME=Первый|DAY=2026-12-12|COUNT=10|OK=True\n"
                                                "NAME=Второй|DAY=2026-12-12|COUNT=2|OK=False\n");
    DbfTable table(folder.Dir(), "kill.dbf", kSampleBindings);
    ASSERT_TRUE(table.Last());
    // RecNo counts from zero, so the second row is 1.
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.AsString("NAME"), kz::Cp1251("Второй"));
}

TEST(DbfTable, RowThatCannotBeWrittenIsToldAndNotCounted)
{
    TestFolder folder;
    DbfTable::Create(folder / "full.dbf", kSampleFields);
    {
        DbfTable table(folder.Dir(), "full.dbf", kSampleBindings);
        AppendSample(table, "Первый", kDay, 1, true);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file may not grow: the next row's write fails as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // The size limit equals the current file size, and SIGXFSZ is ignored above, so growing
        // the file fails with an error instead of killing the child.
        const rlimit limit{rlim_t(std::filesystem::file_size(folder / "full.dbf")),
                           rlim_t(std::filesystem::file_size(folder / "full.dbf"))};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DbfTable table(folder.Dir(), "full.dbf", kSampleBindings);
        // Exit 0 means the expected message, 2 another message and 1 no failure at all; the
        // message counts rows from one, so the second row is "строку 2".
        try {
            AppendSample(table, "Второй", kDay, 2, false);
        } catch (const DbfError& e) {
            ::_exit(std::string(e.what()).starts_with(kz::Cp1251("Не удалось записать строку 2"))
                        ? 0
                        : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    DbfTable table(folder.Dir(), "full.dbf", kSampleBindings);
    // The failed row is not counted: the table still holds one row.
    EXPECT_EQ(table.RecordCount(), 1);
    ASSERT_TRUE(table.Last());
    EXPECT_EQ(table.AsString("NAME"), kz::Cp1251("Первый"));
}

TEST(DbfTable, ListenersHearEveryPost)
{
    TestFolder folder;
    DbfTable::Create(folder / "t.dbf", kSampleFields);
    DbfTable table(folder.Dir(), "t.dbf", kSampleBindings);
    std::vector<int> posted;
    table.AddPostListener([&](int rec) { posted.push_back(rec); });
    AppendSample(table, "a", kDay, 1, true);
    AppendSample(table, "b", kDay, 2, true);
    table.First();
    table.Edit();
    table.SetInteger("COUNT", 3);
    table.Post();
    // Listeners get zero-based record numbers for appends and edits alike, so editing the first
    // row reports 0 again.
    EXPECT_EQ(posted, (std::vector<int>{0, 1, 0}));
}

// Numbers from a table delivered by a bank: fractions are cut, integers
// beyond int wrap to 32 bits, and a number beyond any integer is an error of
// the table instead of undefined behaviour.
TEST(DbfTable, AsIntegerOfNumbersOutsideInt)
{
    // Fractions are cut toward zero; 3000000000 wraps as 3000000000 - 4294967296 = -1294967296;
    // exponent notation is read and text that is no number reads as 0.
    const std::pair<const char*, int> readable[] = {
        {"42.9", 42}, {"-7.5", -7}, {"3000000000", -1294967296}, {"1e3", 1000}, {"abc", 0}};
    TestFolder folder;
    DbfTable::Create(folder / "n.dbf", {{"CRC", 'N', 20, 0}});
    // The N(20,0) field bound as Number takes these texts through SetString, which lets the test
    // store values no int can hold.
    DbfTable table(folder.Dir(), "n.dbf", {{"CRC", FieldKind::Number}});
    for (const auto& [text, value] : readable) {
        SCOPED_TRACE(text);
        table.Append();
        table.SetString("CRC", text);
        table.Post();
        EXPECT_EQ(table.AsInteger("CRC"), value);
    }
    // Values beyond any integer, NaN and infinity throw DbfError naming the value, field and
    // table.
    for (const char* text : {"1e30", "nan", "-inf"}) {
        SCOPED_TRACE(text);
        table.Append();
        table.SetString("CRC", text);
        table.Post();
        try {
            table.AsInteger("CRC");
            FAIL() << "converted";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.Text().Utf8(), "Значение " + std::string(text) + " поля CRC таблицы " +
                                           (folder / "n.dbf") + " не является целым числом");
        }
    }
}
