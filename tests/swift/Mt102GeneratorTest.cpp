/*
 * Tests the MT102 file generator against the reader. Each generated file is written to a temp file
 * for this process and checked by a fresh reader built from the fixture's options, pinned clock,
 * recording monitor, registers and the delivered field tables. The reader's coded errors are then
 * gathered into stats. Valid files of every kind in both code pages must read without errors and
 * agree with the generator's totals and control sum. A structure fault must bring at least its
 * code; a content fault must bring exactly its listed codes.
 */
#include "Mt102Generator.h"

#include "kz/BicCheck.h"
#include "kz/IikCheck.h"
#include "kz/IinBinCheck.h"
#include "reading/ReaderDoubles.h"
#include "swift/PaymentKind.h"
#include "swift/SwfReader.h"
#include "swift/reading/FieldTableFile.h"
#include "swift/reading/FieldValue.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using mt102gen::Fault;
using mt102gen::Kind;

// The six payment kinds the valid-file test generates.
constexpr Kind kKinds[] = {Kind::Pension, Kind::JudgesPension, Kind::JudgesPenalty,
                           Kind::Social,  Kind::PensionIp,     Kind::SocialIp};

// Reads generated files with the reader, the delivered field tables and a
// clock pinned to the payment day.
class GeneratedFileTest : public testing::Test {
protected:
    // Builds a new reader on every call so nothing carries over from the previous file. The
    // returned reference stays valid only until the next Check.
    swift::TSwfReader& Check(const mt102gen::GeneratedFile& file)
    {
        // One file per process: test processes of other builds run at the same time.
        const auto path = std::filesystem::temp_directory_path() /
                          ("mt102_generated_" + std::to_string(::getpid()) + ".txt");
        std::ofstream(path, std::ios::binary) << file.bytes;
        // Cleared so that Counted sees only the codes of this file.
        stats.codes.clear();
        m_reader = std::make_unique<swift::TSwfReader>(
            swift::ReaderContext{options, clock, monitor, regs, fieldTables});
        m_reader->CheckFile(path.string());
        m_reader->CountCodedErrorsIn(stats);
        return *m_reader;
    }

    bool Counted(std::string_view code) const
    {
        return std::find(stats.codes.begin(), stats.codes.end(), code) != stats.codes.end();
    }

    // Fixture defaults; a test may change options, such as the field 70 placement, before calling
    // Check.
    swift::ReaderOptions options{
        .kaz1048 = false, .field70 = swift::Field70Placement::Either, .idnCrcOnly = false};
    // The clock is fixed so that the payment day in the generated files and the day prefix
    // expected in :32A: agree.
    kz::FixedClock clock{kz::LocalTime(2026, 3, 5, 12)};
    RecordingStats stats;
    RecordingMonitor monitor;
    FixedRegs regs;
    // The field tables come from the configuration folder the build names in MT102_CONFIG_DIR.
    swift::FieldTableCache fieldTables{MT102_CONFIG_DIR};

private:
    std::unique_ptr<swift::TSwfReader> m_reader;
};

// Split of a stored name into tag and code, as the field tables write them.
std::pair<std::string, std::string> TagAndCode(const std::string& name)
{
    // A name without '/' serves as both tag and code, so ":32B:" gives {":32B:", ":32B:"}.
    if (name.find('/') == std::string::npos)
        return {name, name};
    // The search starts after the leading colon: for ":70:/IDN/" it finds index 3, giving tag
    // ":70:" and code "/IDN/".
    const size_t colon = name.find(':', 1);
    return {name.substr(0, colon + 1), name.substr(colon + 1)};
}

// Every field of the message is one its field table allows in that part, and
// every mandatory field is there.
void ExpectFitsFieldTable(const swift::ParsedMessage& message, const swift::FieldTable& table)
{
    // A header field may match any descriptor marked header, and an entry field any descriptor
    // that is not header-only.
    const auto allowed = [&table](std::string_view name, bool header) {
        const auto [tag, code] = TagAndCode(std::string(name));
        return std::any_of(table.begin(), table.end(), [&](const swift::FieldDescriptor& f) {
            return f.tag == tag && f.code == code && (header ? f.header : !f.HeaderOnly());
        });
    };
    for (const auto& [name, value] : message.Header())
        EXPECT_TRUE(allowed(name, true)) << name;
    for (const auto& entry : message.Entries()) {
        for (const auto& [name, value] : entry)
            EXPECT_TRUE(allowed(name, false)) << name;
    }
    // A mandatory header-only field must be in the header; every other mandatory field must be in
    // each entry.
    for (const swift::FieldDescriptor& field : table) {
        if (!field.mandatory)
            continue;
        if (field.HeaderOnly())
            EXPECT_TRUE(message.Header().Contains(field.LookupName())) << field.LookupName();
        else
            for (const auto& entry : message.Entries())
                EXPECT_TRUE(entry.Contains(field.LookupName())) << field.LookupName();
    }
}

void ExpectValidIdentifiers(const swift::ParsedMessage& message)
{
    const auto value = [](const swift::NameValueList& list, std::string_view name) {
        return swift::ValueText(list.Value(name));
    };
    const swift::NameValueList& header = message.Header();
    // The first three characters of the :50: value are skipped before the IIK check.
    EXPECT_TRUE(kz::CheckIik(value(header, ":50:").substr(3)).valid);
    EXPECT_TRUE(kz::CheckIik(value(header, ":59:")).valid);
    EXPECT_TRUE(kz::CheckBic(value(header, ":52B:")).valid);
    EXPECT_TRUE(kz::CheckBic(value(header, ":57B:")).valid);
    for (const char* bin : {":50:/IDN/", ":59:/IDN/"})
        EXPECT_TRUE(kz::CheckIinBin(value(header, bin), false, "", false).valid) << bin;
    for (const auto& entry : message.Entries()) {
        // Each entry's IIN or BIN is checked together with that entry's :70:/DT/ value.
        const auto verdict =
            kz::CheckIinBin(value(entry, ":70:/IDN/"), true, value(entry, ":70:/DT/"), false);
        EXPECT_TRUE(verdict.valid) << verdict.reason;
    }
}

// Everything except the entry count and faults keeps the generator's defaults.
mt102gen::Options Entries(int entries, std::vector<Fault> faults = {})
{
    mt102gen::Options options;
    options.entries = entries;
    options.faults = std::move(faults);
    return options;
}

long long TengeOf(std::string_view amount)
{
    // Parses from the first digit, and stoll stops at the comma, so "KZT1500,00" gives 1500. A
    // value without digits throws std::out_of_range.
    return std::stoll(std::string(amount.substr(amount.find_first_of("0123456789"))));
}

} // namespace

TEST_F(GeneratedFileTest, ValidFilesOfEveryKindReadCleanInBothCodePages)
{
    for (const Kind kind : kKinds) {
        for (const bool dos : {false, true}) {
            for (const int entries : {1, 25}) {
                SCOPED_TRACE(testing::Message()
                             << int(kind) << (dos ? " dos " : " win ") << entries);
                mt102gen::Options generate = Entries(entries);
                generate.kind = kind;
                generate.dos = dos;
                generate.seed = std::uint32_t(entries);
                const auto file = mt102gen::Generate(generate);
                // The registers get the generated control sum before Check builds the reader.
                regs.controlSum = file.controlSum;
                const swift::TSwfReader& reader = Check(file);
                EXPECT_EQ(reader.ErrorCount(), 0) << reader.ReportText();
                EXPECT_EQ(reader.CodePage(), dos ? swift::CodePage::Dos : swift::CodePage::Win);
                EXPECT_EQ(reader.ControlSum(), file.controlSum);
                const swift::ParsedMessage& message = reader.Message();
                // An ASSERT failure ends the whole test, not just this combination.
                ASSERT_EQ(message.Entries().size(), size_t(entries));
                // The expected kind comes from the header's operation kind and purpose code.
                const auto* expectedKind = swift::FindPaymentKind(reader.HeaderValue(":70:/VO/"),
                                                                  reader.HeaderValue(":70:/KNP/"));
                ASSERT_NE(expectedKind, nullptr);
                EXPECT_EQ(reader.PaymentKind(), expectedKind->text);
                long long total = 0;
                for (const auto& entry : message.Entries())
                    total += TengeOf(swift::ValueText(entry.Value(":32B:")));
                EXPECT_EQ(total, file.totalTenge);
                // Expects the clock's day prefix, "KZT", the total, then ",00".
                EXPECT_EQ(reader.HeaderValue(":32A:"),
                          "260305KZT" + std::to_string(file.totalTenge) + ",00");
                ExpectValidIdentifiers(message);
                ExpectFitsFieldTable(message, reader.Fields());
            }
        }
    }
}

TEST_F(GeneratedFileTest, FirstSubfieldOnItsOwnLineSuitsTheStrictPlacement)
{
    // The strict placement is set both in the reader and in the generator.
    options.field70 = swift::Field70Placement::OwnLine;
    mt102gen::Options generate = Entries(3);
    generate.field70OwnLine = true;
    const auto file = mt102gen::Generate(generate);
    const swift::TSwfReader& reader = Check(file);
    EXPECT_EQ(reader.ErrorCount(), 0) << reader.ReportText();
    ExpectFitsFieldTable(reader.Message(), reader.Fields());
}

TEST_F(GeneratedFileTest, StructureAndKindFaultsGiveTheirCodes)
{
    for (const Fault fault : mt102gen::AllFaults()) {
        // Relies on enum order: faults up to WrongControlSum are the structure and kind faults;
        // the content faults come after.
        if (fault > Fault::WrongControlSum)
            continue;
        SCOPED_TRACE(mt102gen::FaultName(fault));
        // Only Field70Misplaced is read with SameLine placement; all others use Either.
        options.field70 = fault == Fault::Field70Misplaced ? swift::Field70Placement::SameLine
                                                           : swift::Field70Placement::Either;
        const auto file = mt102gen::Generate(Entries(2, {fault}));
        regs.controlSum = file.controlSum;
        const swift::TSwfReader& reader = Check(file);
        // Only requires the code to be among those counted, so other codes may appear as well.
        EXPECT_TRUE(Counted(mt102gen::ExpectedCode(fault))) << reader.ReportText();
    }
}

// Faults whose code brings others with it, each for a reason of its own.
std::vector<std::string> ExpectedCodes(Fault fault)
{
    // The order matters, because the test compares these codes with the records in order.
    const std::string code(mt102gen::ExpectedCode(fault));
    switch (fault) {
    case Fault::PeriodInBothParts:
        return {code, code}; // both entries repeat the header's period
    case Fault::AmountWithoutComma:
    case Fault::ZeroAmount:
        return {code, "32A-04"}; // the amount is left out of the total
    case Fault::BadBirthDate:
        return {code, "IDN-02"}; // the IIN no longer fits the birth date
    case Fault::MissingListField:
        return {"DT-01", code}; // the missing field is the birth date
    default:
        return {code};
    }
}

TEST_F(GeneratedFileTest, ContentFaultsGiveExactlyTheirCodes)
{
    for (const Fault fault : mt102gen::AllFaults()) {
        if (fault <= Fault::WrongControlSum)
            continue;
        SCOPED_TRACE(mt102gen::FaultName(fault));
        const auto file = mt102gen::Generate(Entries(2, {fault}));
        regs.controlSum = file.controlSum;
        const swift::TSwfReader& reader = Check(file);
        std::vector<std::string> codes;
        // The whole list must match exactly, so an extra, missing or reordered code fails.
        for (const auto& record : reader.Records())
            codes.push_back(record.code);
        EXPECT_EQ(codes, ExpectedCodes(fault)) << reader.ReportText();
    }
}
