/*
 * Runs the code that reads each kind of program input on fuzzed bytes and checks properties of the
 * result, throwing std::logic_error when one fails. Each harness writes its input into the shared
 * work folder under the name the reader looks for, so successive runs overwrite the same files.
 * The payment reader gets its options, a fixed clock, a REGS sum source and a field table folder,
 * all chosen from the input's first byte. The config harness loads, saves and reloads settings,
 * and the REGS harness lets only DbfError escape from the table code.
 */
#include "FuzzTargets.h"

#include "FuzzFiles.h"
#include "data/DbfTable.h"
#include "data/IniFile.h"
#include "data/ProcSettings.h"
#include "data/RegsReader.h"
#include "swift/SwfReader.h"
#include "swift/reading/FieldTableFile.h"
#include "swift/reading/FileContent.h"

#include <array>
#include <stdexcept>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Order matters: folder i (1..5) copies entry i-1 of this list under every name.
constexpr std::array<const char*, 5> kTableFiles = {"pens.txt", "pens001.txt", "pens_ip.txt",
                                                    "soc.txt", "soc_ip.txt"};

// Gives the same sum for any path; it stays empty unless the selector sets bit 0x20.
struct FixedRegsSum final : swift::RegsSource {
    std::optional<std::uint32_t> TakeRegsControlSum(const std::filesystem::path&) override
    {
        return sum;
    }
    std::optional<std::uint32_t> sum;
};

// Folder 0 holds the delivered tables; folder i (1..5) holds table i-1 under
// all five names, so that any payment kind is checked against it.
const fs::path& ConfigFolder(int choice)
{
    // Built once on the first call and then reused. For example, folder config3 gets pens_ip.txt
    // (entry 2) copied under all five names.
    static const std::array<fs::path, 6> folders = [] {
        std::array<fs::path, 6> made;
        const fs::path dist = MT102_DIST_CONFIG;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = WorkFolder() / ("config" + std::to_string(i));
            fs::create_directories(made[i]);
            for (std::size_t t = 0; t < kTableFiles.size(); ++t)
                fs::copy_file(dist / kTableFiles[i == 0 ? t : i - 1], made[i] / kTableFiles[t],
                              fs::copy_options::overwrite_existing);
        }
        return made;
    }();
    return folders[std::size_t(choice)];
}

void Require(bool holds, const char* what)
{
    if (!holds)
        throw std::logic_error(what);
}

bool SameSettings(const data::TProcSettings& a, const data::TProcSettings& b)
{
    return a.CHECK == b.CHECK && a.AUTO == b.AUTO && a.TIME == b.TIME && a.END == b.END &&
           a.File == b.File && a.RNN_CHK == b.RNN_CHK && a.IDN_CRC_ONLY == b.IDN_CRC_ONLY &&
           a.OUTASDATE == b.OUTASDATE && a.KAZ1048 == b.KAZ1048 && a.DELEMPTY == b.DELEMPTY &&
           a.DEBUG == b.DEBUG && a.Field70 == b.Field70;
}

} // namespace

void ReadPaymentFile(std::string_view input)
{
    // An empty input has no selector byte and is skipped.
    if (input.empty())
        return;
    // Bit 0x80 sets kaz1048, bit 0x40 sets idnCrcOnly, bit 0x20 delivers a REGS sum, choice % 3
    // picks the ":70:" placement and choice / 3 % 6 picks the folder. For example, 165 (0xA5)
    // gives kaz1048 on, idnCrcOnly off, sum 12345, placement 0 and folder 55 % 6 = 1.
    const int choice = static_cast<unsigned char>(input[0]);
    const fs::path file = WorkFolder() / "PENS_000001.txt";
    WriteBytes(file, input.substr(1));

    const swift::ReaderOptions options{.kaz1048 = (choice & 0x80) != 0,
                                       .field70 = static_cast<swift::Field70Placement>(choice % 3),
                                       .idnCrcOnly = (choice & 0x40) != 0};
    // A fixed moment, so that a verdict never depends on when the fuzzer runs.
    const kz::FixedClock clock(kz::LocalTime(2026, 3, 10, 9, 30));
    swift::NullMonitor monitor;
    FixedRegsSum regs;
    if ((choice & 0x20) != 0)
        regs.sum = 12345;
    swift::FieldTableCache fieldTables(ConfigFolder(choice / 3 % 6));
    const swift::ReaderContext context{options, clock, monitor, regs, fieldTables};
    swift::TSwfReader reader(context);
    reader.CheckFile(file.string());
    Require(reader.Verdict() != swift::FileVerdict::Unread, "a file that exists was not read");
    // Accepted must hold exactly when the error count is zero, in both directions.
    Require((reader.Verdict() == swift::FileVerdict::Accepted) == (reader.ErrorCount() == 0),
            "the verdict differs from the journal");
    Require(reader.ControlSum() == swift::ContentControlSum(input.substr(1)),
            "the control sum differs from that of the content form");
    Require(!reader.Refused() || reader.ErrorCount() > 0, "a refused file has no error");
}

void LoadFieldTableFile(std::string_view input)
{
    const fs::path file = WorkFolder() / "pens.txt";
    WriteBytes(file, input);
    (void)swift::LoadFieldTable(file);
}

void RoundTripConfigIni(std::string_view input)
{
    const std::string path = (WorkFolder() / "config.ini").string();
    WriteBytes(path, input);
    const data::TProcSettings settings = data::LoadSettings(path);
    data::SaveSettings(path, settings);
    Require(SameSettings(settings, data::LoadSettings(path)), "settings changed on the way back");

    data::IniFile ini(path);
    ini.WriteString("FOLDERS", "DirIn", "C:\\In");
    ini.Save();
    // The key is read back under lower-case section and key names, so the lookup must ignore case.
    Require(data::IniFile(path).ReadString("folders", "dirin", "") == "C:\\In",
            "a written key is not read back");
}

void OpenRegsTable(std::string_view input)
{
    const fs::path folder = WorkFolder();
    WriteBytes(folder / "REGS000001.dbf", input);
    // Only DbfError is caught here; any other exception leaves the harness and counts as a fault.
    try {
        data::DbfTable regs(folder.string(), "REGS000001.dbf", {{"CRC", data::FieldKind::Number}});
        for (bool row = regs.First(); row; row = regs.Next()) {
            (void)regs.AsString("CRC");
            (void)regs.AsInteger("CRC");
        }
    } catch (const data::DbfError&) {
    }
    data::RegsReader reader;
    (void)reader.TakeRegsControlSum((folder / "PENS_000001.txt").string());
}

} // namespace fuzz
