#include "swift/SwfReader.h"

#include "kz/Cp1251Text.h"
#include "kz/PathText.h"
#include "reading/ReaderDoubles.h"
#include "swift/reading/CodePageDetection.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kTestData = MT102_TEST_DATA_DIR;

// A report with the test's folder taken out of the file name in its head, so
// that it reads the same on every machine.
std::string WithoutTestFolder(std::string report)
{
    const std::string folder = kz::PathText(kTestData / "");
    if (const auto at = report.find(folder); at != std::string::npos)
        report.erase(at, folder.size());
    return report;
}

// Runs readers on the files of cases/, named relative to the test's folder.
class ReaderTest : public testing::Test {
protected:
    swift::TSwfReader& Check(const std::string& fileName)
    {
        m_reader = std::make_unique<swift::TSwfReader>(
            swift::ReaderContext{options, clock, monitor, regs, fieldTables});
        m_reader->CheckFile(kTestData / fileName);
        m_reader->CountCodedErrorsIn(stats);
        return *m_reader;
    }

    swift::ReaderOptions options;
    kz::FixedClock clock{kz::LocalTime(2026, 3, 10, 9, 5, 7)};
    RecordingStats stats;
    RecordingMonitor monitor;
    FixedRegs regs;
    swift::FieldTableCache fieldTables{MT102_CONFIG_DIR};

private:
    std::unique_ptr<swift::TSwfReader> m_reader;
};

} // namespace

TEST_F(ReaderTest, ReportsMatchTheExpectedBytes)
{
    struct Case {
        const char* name;
        swift::Field70Placement field70;
        std::optional<std::uint32_t> regsControlSum;
        int errorCount;
    };
    using enum swift::Field70Placement;
    const Case cases[] = {
        {"valid", Either, std::nullopt, 0},
        {"dos", Either, std::nullopt, 0},
        {"empty", Either, std::nullopt, 6},
        {"utf16", Either, std::nullopt, 7},
        {"utf8", Either, std::nullopt, 7},
        {"end_then_empty", Either, std::nullopt, 3},
        {"blocks_one_line", Either, std::nullopt, 6},
        {"field70_own_line", OwnLine, std::nullopt, 2},
        {"field70_same_line", SameLine, std::nullopt, 1},
        {"structure_goes_on", Either, std::nullopt, 5},
        {"blank_led", Either, std::nullopt, 4},
        {"unknown_kind", Either, std::nullopt, 1},
        {"bad_knp", Either, std::nullopt, 2},
        {"missing_vo", Either, std::nullopt, 3},
        {"regs_mismatch", Either, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.field70 = c.field70;
        regs.controlSum = c.regsControlSum;
        const std::string file = std::string("cases/") + c.name + ".txt";
        const swift::TSwfReader& reader = Check(file);
        EXPECT_EQ(WithoutTestFolder(reader.ReportText()),
                  ReadBytes(kTestData / "cases" / (std::string(c.name) + ".err")));
        EXPECT_EQ(reader.ErrorCount(), c.errorCount);
        EXPECT_EQ(reader.Verdict(),
                  c.errorCount == 0 ? swift::FileVerdict::Accepted : swift::FileVerdict::Rejected);
        EXPECT_EQ(regs.askedFor.back(), (kTestData / file).string());
    }
}

TEST_F(ReaderTest, CleanFileGivesItsResults)
{
    const swift::TSwfReader& reader = Check("cases/valid.txt");
    EXPECT_EQ(reader.Verdict(), swift::FileVerdict::Accepted);
    EXPECT_FALSE(reader.Refused());
    EXPECT_EQ(reader.CodePage(), swift::CodePage::Win);
    EXPECT_EQ(reader.PaymentKind(), kz::Cp1251("Пенcионные отчисления"));
    EXPECT_EQ(reader.ControlSum(), 139801514u);
    EXPECT_EQ(reader.HeaderValue(":70:/knp/"), "010");
    EXPECT_EQ(reader.HeaderValue(":70:/PERIOD/"), "");
    EXPECT_EQ(monitor.line, kz::Cp1251("  (обнаружена кодировка: WIN)"));
    EXPECT_EQ(reader.Fields().front().LookupName(), ""); // pens.txt opens with its comment
    EXPECT_TRUE(stats.codes.empty());
}

TEST_F(ReaderTest, FilesFieldsUnderTagAndCodeWithTheirLines)
{
    const swift::ParsedMessage& message = Check("cases/valid.txt").Message();
    const swift::NameValueList& header = message.Header();
    EXPECT_EQ(swift::StoredForm(header.Value(":50:")), "/D/KZ72722S000000000001\t5");
    EXPECT_EQ(swift::StoredForm(header.Value(":50:/NAME/")), kz::Cp1251("ТОО \"ДАЛА СЕРВИС\"\t6"));
    EXPECT_EQ(swift::StoredForm(header.Value(":59:/NAME/")),
              kz::Cp1251("НАО ГОСУДАРСТВЕННАЯ КОРПОРАЦИЯ\t15"));
    // The continuation is joined by two blanks and filed with the line of ":21:".
    EXPECT_EQ(swift::StoredForm(header.Value(":70:/ASSIGN/")),
              kz::Cp1251("ОБЯЗАТЕЛЬНЫЕ ПЕНСИОННЫЕ ВЗНОСЫ  ЗА ФЕВРАЛЬ 2026\t28"));
    EXPECT_EQ(swift::StoredForm(header.Value(":32A:")), "260305KZT25000,00\t37");
    ASSERT_EQ(message.Entries().size(), 1u);
    const swift::NameValueList& entry = message.Entries()[0];
    EXPECT_EQ(swift::StoredForm(entry.Value(":21:")), "1\t28");
    EXPECT_EQ(swift::StoredForm(entry.Value(":70:/OPV/")), "C\t30");
    EXPECT_EQ(swift::StoredForm(entry.Value(":70:/PERIOD/")), "022026\t36");
    EXPECT_FALSE(header.Contains(":21:"));
}

TEST_F(ReaderTest, ReadingThatGoesOnKeepsWhatItFiled)
{
    options.field70 = swift::Field70Placement::OwnLine;
    EXPECT_EQ(Check("cases/field70_own_line.txt").HeaderValue(":70:/NUM/"), "42");

    const swift::ParsedMessage& message = Check("cases/structure_goes_on.txt").Message();
    // An empty continuation line adds only its blank; the second ":32A:" wins.
    EXPECT_EQ(swift::StoredForm(message.Header().Value(":70:/ASSIGN/")),
              kz::Cp1251("ОБЯЗАТЕЛЬНЫЕ ПЕНСИОННЫЕ ВЗНОСЫ   ЗА ФЕВРАЛЬ 2026\t30"));
    EXPECT_EQ(swift::StoredForm(message.Header().Value(":32A:")), "260305KZT25000,00\t40");
    EXPECT_EQ(swift::StoredForm(message.Entries().at(0).Value(":70:/NM/")),
              kz::Cp1251("ЕРЛАН\t\t34"));
}

TEST_F(ReaderTest, DosFileIsNotedOnTheMonitor)
{
    const swift::TSwfReader& reader = Check("cases/dos.txt");
    EXPECT_EQ(reader.CodePage(), swift::CodePage::Dos);
    EXPECT_EQ(monitor.line, kz::Cp1251("  (обнаружена кодировка: DOS)"));
}

TEST_F(ReaderTest, RefusedFileLeavesCodePageUndecidedAndMonitorAlone)
{
    const swift::TSwfReader& reader = Check("cases/utf16.txt");
    EXPECT_TRUE(reader.Refused());
    EXPECT_EQ(reader.CodePage(), swift::CodePage::Undecided);
    EXPECT_EQ(monitor.line, "");
    EXPECT_EQ(reader.ErrorCount(), 7);
    EXPECT_EQ(stats.codes.size(), 6u); // the refusal has no code
}

TEST_F(ReaderTest, MatchingRegsControlSumGivesNoError)
{
    regs.controlSum = 139801514;
    const swift::TSwfReader& reader = Check("cases/valid.txt");
    EXPECT_EQ(reader.ErrorCount(), 0);
}

TEST_F(ReaderTest, MissingFileIsNotTakenForAnAcceptedOne)
{
    for (const bool kaz1048 : {false, true}) {
        options.kaz1048 = kaz1048;
        const swift::TSwfReader& reader = Check("cases/no_such_file.txt");
        EXPECT_EQ(reader.Verdict(), swift::FileVerdict::Unread);
        EXPECT_TRUE(reader.Errors().empty());
        EXPECT_EQ(reader.CodePage(), kaz1048 ? swift::CodePage::Win : swift::CodePage::Dos);
    }
    EXPECT_TRUE(regs.askedFor.empty());
}

TEST_F(ReaderTest, MissingFieldTableEscapes)
{
    const auto emptyConfig = std::filesystem::temp_directory_path() / "mt102_empty_config";
    std::filesystem::create_directories(emptyConfig);
    swift::FieldTableCache emptyTables(emptyConfig);
    swift::TSwfReader reader({options, clock, monitor, regs, emptyTables});
    EXPECT_THROW(reader.CheckFile(kTestData / "cases/valid.txt"), std::runtime_error);
}

TEST(CodePageDetection, MarkersAndByteOrderMarks)
{
    struct Case {
        std::string content;
        swift::ByteOrderMark mark;
        bool dos;
    };
    const Case cases[] = {
        {"plain ascii", swift::ByteOrderMark::None, false},
        {"\xC0\xDF\xE0\xFF\xA8\xB8", swift::ByteOrderMark::None, false},
        {"x\x8E", swift::ByteOrderMark::None, false},
        {"x\x8D", swift::ByteOrderMark::None, false},
        {"\xC0\xC0\x80", swift::ByteOrderMark::None, true},
        {"\xAE", swift::ByteOrderMark::None, true},
        {"\xFF\xFEx", swift::ByteOrderMark::Utf16Le, false},
        {"\xEF\xBB\xBFx", swift::ByteOrderMark::Utf8, false},
        {"\xFE\xFFx", swift::ByteOrderMark::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(swift::FindByteOrderMark(c.content), c.mark);
        EXPECT_EQ(swift::ScanContent(c.content).dosMarkers, c.dos);
    }
}

TEST(CodePageDetection, EveryByteAtEveryPlaceOfAWord)
{
    const std::string markers(
        "\x80\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8F\x90\x91\x92\x93\x94"
        "\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9F\xA0\xA4\xA6\xA7\xA9\xAC\xAD\xAE");
    for (int byte = 0; byte < 256; ++byte) {
        const bool marker = markers.find(char(byte)) != std::string::npos;
        for (size_t place = 0; place < 35; ++place) {
            std::string content(35, '\xC0');
            content[place] = char(byte);
            SCOPED_TRACE(testing::Message() << "byte " << byte << " at " << place);
            EXPECT_EQ(swift::ScanContent(content).dosMarkers, marker);
        }
    }
}
