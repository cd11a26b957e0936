/*
 * Checks the journal's report text, where CR LF ends every line and a blank line and one heading
 * open each entry's errors, along with how errors are counted. It also checks that only coded
 * errors reach statistics, dated by the injected clock.
 */
#include "swift/reading/ErrorJournal.h"

#include "ReaderDoubles.h"
#include "kz/Cp1251Text.h"

#include <gtest/gtest.h>

namespace {

// A fixed clock makes Today() known, so the statistics day can be compared.
const kz::FixedClock kClock(kz::LocalTime(2026, 3, 10, 9, 5, 7));

} // namespace

TEST(ErrorJournal, HeadsEachEntryOnceBeforeItsFirstError)
{
    swift::ErrorJournal journal(kClock);
    journal.AddError("H-01", "header");
    // Setting the number writes nothing. The heading appears once, before the first error added
    // under it, and setting 0 stops headings, so "total" follows entry 5 directly.
    journal.SetEntryNo(2);
    for (const char* text : {"a", "b", "c"})
        journal.AddError("E-01", text);
    journal.SetEntryNo(5);
    journal.AddError("E-02", "d");
    journal.SetEntryNo(0);
    journal.AddError("T-01", "total");

    // The journal writes CP1251 text, so the heading is built in that code page.
    const std::string heading = kz::Cp1251("Регистрационный номер: ");
    EXPECT_EQ(journal.ReportText(), "header\r\n\r\n" + heading + "2\r\na\r\nb\r\nc\r\n\r\n" +
                                        heading + "5\r\nd\r\ntotal\r\n");
    // Six errors are counted; headings are not.
    EXPECT_EQ(journal.ErrorCount(), 6);
}

TEST(ErrorJournal, UncodedErrorsCountButReachNoStatistics)
{
    RecordingStats stats;
    swift::ErrorJournal journal(kClock);
    journal.AddError("", kz::Cp1251("ФИО не может быть пустым."));
    journal.AddError("000-05", "x");
    // A plain line enters the report but not the count.
    journal.AddLine("not an error");
    EXPECT_EQ(journal.ErrorCount(), 2);
    EXPECT_TRUE(stats.codes.empty()) << "counted only when asked";
    // Codes are handed over only here: the uncoded error is skipped and one day is recorded for
    // the one coded error.
    journal.CountCodedErrorsIn(stats);
    EXPECT_EQ(stats.codes, std::vector<std::string>{"000-05"});
    EXPECT_EQ(stats.days, std::vector<kz::Date>{kClock.Today()});
}

TEST(ErrorJournal, MessageEndingInLineBreakLeavesAnEmptyReportLine)
{
    swift::ErrorJournal journal(kClock);
    // The message keeps its own CR LF and the journal adds another, leaving an empty line.
    journal.AddError("RNN-01", "rnn\r\n");
    journal.AddLine("next");
    EXPECT_EQ(journal.ReportText(), "rnn\r\n\r\nnext\r\n");
}
