// mt102_fuzz_seeds OUT: writes the starting inputs of the four harnesses into
// OUT/reader, OUT/fieldtable, OUT/ini and OUT/dbf, made by the generator and
// the table class rather than kept as files.
#include "FuzzFiles.h"
#include "Mt102Generator.h"
#include "data/DbfTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF and any byte unchanged in the seed.
std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes 6 kinds × 4 variants = 24 valid seeds (valid0..valid23), then one faulty seed per
// generator fault. Variant 0 has one entry and inline ":70:"; variant 3 has four entries, DOS text
// and ":70:" on its own line.
void ReaderSeeds(const fs::path& out)
{
    using mt102gen::Kind;
    const Kind kinds[] = {Kind::Pension, Kind::JudgesPension, Kind::JudgesPenalty,
                          Kind::Social,  Kind::PensionIp,     Kind::SocialIp};
    const std::vector<mt102gen::Fault> faults = mt102gen::AllFaults();
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        for (int variant = 0; variant < 4; ++variant) {
            mt102gen::Options options;
            options.kind = kinds[k];
            options.entries = 1 + variant;
            options.dos = variant % 2 == 1;
            options.field70OwnLine = variant >= 2;
            // k * 10 + variant + 1 gives each of the 24 files its own seed, from 1 up to 54.
            options.seed = std::uint32_t(k * 10 + variant + 1);
            // The selector byte: delivered tables, the file's own ":70:" rule.
            const char selector = char(options.field70OwnLine ? 0 : 1);
            fuzz::WriteBytes(out / ("valid" + std::to_string(n++)),
                             selector + mt102gen::Generate(options).bytes);
        }
    }
    for (std::size_t i = 0; i < faults.size(); ++i) {
        mt102gen::Options options;
        options.kind = kinds[i % 6];
        options.entries = 2;
        options.seed = std::uint32_t(100 + i);
        options.faults = {faults[i]};
        // Stepping by 7 spreads the selectors across the bits. For example, fault 5 gives 35
        // (0x23): a REGS sum is delivered, placement is 35 % 3 = 2 and the folder is 11 % 6 = 5.
        const char selector = char((i * 7) % 256);
        fuzz::WriteBytes(out / ("faulty" + std::to_string(i)),
                         selector + mt102gen::Generate(options).bytes);
    }
}

void FieldTableSeeds(const fs::path& out)
{
    // Every file of the delivered config folder becomes a seed, tables or not.
    for (const auto& entry : fs::directory_iterator(MT102_DIST_CONFIG))
        fs::copy_file(entry.path(), out / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
}

void IniSeeds(const fs::path& out)
{
    // One full CRLF file with every setting, and one LF-only file with lower-case names, spaces
    // around "=", and a negative and an oversized value.
    fuzz::WriteBytes(out / "config.ini",
                     "[FOLDERS]\r\nDirIn=C:\\In\r\nDirOut=C:\\Out\r\n\r\n"
                     "[CLR]\r\nCHECK=1\r\nRNN_CHK=0\r\nIDN_CRC_ONLY=1\r\nOUTASDATE=0\r\n"
                     "DELEMPTY=0\r\nDEBUG=0\r\nField70=1\r\n\r\n"
                     "[FILES]\r\nAUTO=1\r\nTIME=0x1E\r\nEND=0\r\nFile=1\r\nKAZ1048=$1\r\n");
    fuzz::WriteBytes(out / "lf-only.ini", "[clr]\nfield70 = -1\n[files]\ntime=99999999999\n");
}

void DbfSeeds(const fs::path& out)
{
    // Every layout is made in the same work-folder file under the REGS name and then copied out
    // under the layout's name.
    const std::string made = (fuzz::WorkFolder() / "REGS000001.dbf").string();
    const std::pair<const char*, std::vector<data::FieldDef>> layouts[] = {
        {"regs", {{"CRC", 'N', 12}, {"NOTE", 'C', 10}}},
        {"regs-decimals", {{"CRC", 'N', 14, 2}}},
        {"regs-char", {{"CRC", 'C', 12}, {"D", 'D', 8}, {"L", 'L', 1}}},
    };
    for (const auto& [name, fields] : layouts) {
        data::DbfTable::Create(made, fields);
        {
            // Only the first field is bound; a 'C' type binds as Character and any other type as
            // Number.
            const data::FieldKind kind =
                fields[0].type == 'C' ? data::FieldKind::Character : data::FieldKind::Number;
            data::DbfTable table(fuzz::WorkFolder().string(), "REGS000001.dbf",
                                 {{fields[0].name, kind}});
            // One row holding "6783962" is added to each table.
            table.Append();
            table.SetString(fields[0].name, "6783962");
            table.Post();
        }
        // The inner block ends before this line, so the table object is destroyed before its file
        // is read.
        fuzz::WriteBytes(out / name, ReadWhole(made));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: mt102_fuzz_seeds OUT\n", stderr);
        return 2;
    }
    const fs::path out = argv[1];
    // The four folders are made before any seed is written into them.
    for (const char* folder : {"reader", "fieldtable", "ini", "dbf"})
        fs::create_directories(out / folder);
    ReaderSeeds(out / "reader");
    FieldTableSeeds(out / "fieldtable");
    IniSeeds(out / "ini");
    DbfSeeds(out / "dbf");
    return 0;
}
