/*
 * Checks the notices raised for missing work folders. One test covers the shown text and the
 * logged line of a notice for each key. The other drives a reminder on a fixed clock step by step:
 * it sets the time, creates or removes the In folder, then asks what is due. KeysOf reduces the
 * due notices to a string of keys so each step compares one string.
 */
#include "data/MissingFolderReminder.h"
#include "kz/Cp1251Text.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace data;
using namespace data::test;
namespace fs = std::filesystem;

namespace {

// The keys told, in order: "In Log ".
std::string KeysOf(const std::vector<FolderNotice>& notices)
{
    // In notices are told apart by the start of their shown text, and every other notice counts as
    // Log, so the string shows both order and repeats.
    std::string keys;
    for (const FolderNotice& notice : notices)
        keys += notice.shown.Utf8().starts_with("Папка входящих") ? "In " : "Log ";
    return keys;
}

} // namespace

TEST(FolderNotice, MissingFolderTextsNameKeyValueAndWhatToDo)
{
    const FolderNotice in = MissingFolderNotice("In", "E:\\Платежи\\IN\\");
    // The shown text and the log line differ in the arrow: the log line, built in code page 1251,
    // is expected with "->".
    EXPECT_EQ(in.shown.Utf8(), "Папка входящих файлов «E:\\Платежи\\IN\\» не найдена (config.ini, "
                               "[Directories] In). Укажите её в Сервис → Папки...");
    EXPECT_EQ(in.logLine,
              kz::Cp1251("Папка входящих файлов «E:\\Платежи\\IN\\» не найдена (config.ini, "
                         "[Directories] In). Укажите её в Сервис -> Папки..."));
    EXPECT_EQ(MissingFolderNotice("Log", "/srv/log").shown.Utf8(),
              "Папка протоколов работы «/srv/log» не найдена (config.ini, [Directories] Log). "
              "Укажите её в Сервис → Папки...");
}

// In is told again after the interval given, Log after a day, each only
// while it is missing; a folder that came back is told at once when it goes.
TEST(FolderNotice, MissingFoldersToldAtFirstThenOncePerInterval)
{
    TestFolder program;
    // Log is never created until the end, so it stays missing through every step while In comes
    // and goes.
    WorkFolders folders = DefaultWorkFolders(program.Dir());
    kz::FixedClock clock(kz::LocalTime(2026, 12, 12, 9, 0, 0));
    MissingFolderReminder reminder(clock, std::chrono::hours(1));
    // Trace: 9:00 tells both, and 9:00 again and 9:59 tell nothing; 10:00, one hour on, tells In
    // again; In returns at 10:30 and goes at 10:31, told at once; 11:31 repeats it. Hour 12 + 21
    // is 9:00 the next morning, a day after Log was first told.
    const struct {
        int hour;
        int minute;
        bool inThere;
        const char* told;
    } steps[] = {
        {9, 0, false, "In Log "},   {9, 0, false, ""},      {9, 59, false, ""},
        {10, 0, false, "In "},      {10, 30, true, ""},     {10, 31, false, "In "},
        {11, 31, false, "In "},     {12, 0, true, ""},      {23, 59, true, ""},
        {12 + 21, 0, true, "Log "}, {12 + 21, 1, true, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.hour) + ":" + std::to_string(step.minute));
        // Offsets are added to midnight, so 33 hours rolls over into the following day.
        clock.Set(kz::LocalTime(2026, 12, 12, 0, 0, 0) + std::chrono::hours(step.hour) +
                  std::chrono::minutes(step.minute));
        if (step.inThere)
            fs::create_directory(folders.DirIn);
        else
            fs::remove(folders.DirIn);
        EXPECT_EQ(KeysOf(reminder.Due(folders)), step.told);
    }
    // The last step left In in place, so with Log made too nothing is due.
    fs::create_directory(folders.DirLog);
    EXPECT_EQ(KeysOf(reminder.Due(folders)), "");
}
