/*
 * Covers how field tables are read. One semicolon-separated line becomes a FieldDescriptor, a file
 * becomes one descriptor per line, and files are found ignoring letter case. The delivered tables
 * must hold the expected fields. FieldTableCache keeps tables in memory and looks at a file's size
 * and write time again only after Revalidate starts a new cycle.
 */
#include "swift/reading/FieldTableFile.h"

#include "kz/Cp1251Text.h"
#include "swift/reading/FieldTableCache.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Binary mode keeps the given line ends byte for byte.
void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Clears whatever an earlier run left, so each test starts from an empty folder.
std::filesystem::path FreshFolder(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

TEST(FieldTableFile, ParsesSixTrimmedColumnsAndMarks)
{
    struct Case {
        std::string line;
        std::string lookup, caption;
        bool header, mandatory, either;
    };
    // Columns are tag, subfield, a column the result ignores, caption, place and mandatory mark,
    // each trimmed of spaces and tabs. Tag and subfield join into the lookup name unless they are
    // equal, as with :21:. Place 1 is header, 2 is header and either, and 0 or 7 is neither. A
    // line of fewer than six columns keeps names and caption but no marks. Comment and empty lines
    // give an empty descriptor.
    const Case cases[] = {
        {kz::Cp1251(":50:;/NAME/;;Наименование;1;1;"), ":50:/NAME/", kz::Cp1251("Наименование"),
         true, true, false},
        {":21:;:21:;;Number;0;1;", ":21:", "Number", false, true, false},
        {":70:;/PERIOD/;;Period;2;1;", ":70:/PERIOD/", "Period", true, true, true},
        {" :32B: ;\t:32B:\t;x; Amount ;7;0;rest;", ":32B:", "Amount", false, false, false},
        {":70:;/X/;;Caption;1", ":70:/X/", "Caption", false, false, false},
        {"// :50:;/NAME/;;Name;1;1;", "", "", false, false, false},
        {"", "", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const swift::FieldDescriptor field = swift::ParseFieldTableLine(c.line);
        EXPECT_EQ(field.LookupName(), c.lookup);
        EXPECT_EQ(field.caption, c.caption);
        EXPECT_EQ(field.header, c.header);
        EXPECT_EQ(field.mandatory, c.mandatory);
        EXPECT_EQ(field.either, c.either);
        // Parsing never sets held.
        EXPECT_FALSE(field.held);
    }
}

TEST(FieldTableFile, EveryLineTakesAPlaceWhateverItsEnd)
{
    const auto folder = FreshFolder("mt102_field_table");
    // Lines end in CR, CR LF, LF, or nothing at the end. The comment and the empty line still
    // count, so there are four places whose indexes follow the file's lines. The file is found as
    // "kind.txt" although it is named "Kind.TXT".
    WriteFile(folder / "Kind.TXT", ":32A:;:32A:;;Total;1;1;\r// note\r\n\n:21:;:21:;;Number;0;1;");
    const swift::FieldTable table =
        swift::LoadFieldTable(swift::FindFileIgnoringCase(folder, "kind.txt"));
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].LookupName(), ":32A:");
    EXPECT_EQ(table[1].LookupName(), "");
    EXPECT_EQ(table[2].LookupName(), "");
    EXPECT_EQ(table[3].LookupName(), ":21:");
}

TEST(FieldTableFile, MissingFileThrows)
{
    const auto folder = FreshFolder("mt102_field_table_missing");
    // Looking up and loading an absent file together end in a runtime_error.
    EXPECT_THROW(swift::LoadFieldTable(swift::FindFileIgnoringCase(folder, "pens.txt")),
                 std::runtime_error);
}

TEST(FieldTableFile, DeliveredTablesOpenWithTheirKindAndListTheTotal)
{
    for (const char* name : {"pens.txt", "pens001.txt", "soc.txt", "pens_ip.txt", "soc_ip.txt"}) {
        SCOPED_TRACE(name);
        // MT102_CONFIG_DIR names the folder of the delivered tables.
        const swift::FieldTable table =
            swift::LoadFieldTable(std::filesystem::path(MT102_CONFIG_DIR) / name);
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.front().LookupName(), ""); // the comment naming the kind
        // True when some descriptor has this lookup name and both given marks.
        const auto has = [&table](std::string_view lookup, bool header, bool mandatory) {
            return std::any_of(table.begin(), table.end(), [&](const swift::FieldDescriptor& f) {
                return f.LookupName() == lookup && f.header == header && f.mandatory == mandatory;
            });
        };
        EXPECT_TRUE(has(":32A:", true, true));
        EXPECT_TRUE(has(":70:/PERIOD/", true, true));
        EXPECT_TRUE(has(":21:", false, true));
    }
}

TEST(FieldTableCache, ReadsATableAgainOnlyWhenItsFileChanged)
{
    namespace fs = std::filesystem;
    const auto folder = FreshFolder("mt102_field_table_cache");
    const fs::path file = folder / "Kind.txt";
    WriteFile(file, ":21:;:21:;;Number;0;1;");
    // The stamp lets the rewrite below keep the old write time. "Number" and "Letter" have the
    // same length, so size and time both match.
    const auto stamp = fs::last_write_time(file);
    swift::FieldTableCache cache(folder);
    EXPECT_EQ(cache.Table("kind.txt").at(0).caption, "Number");

    // Same size and time: the table in memory serves, even after a new cycle.
    WriteFile(file, ":21:;:21:;;Letter;0;1;");
    fs::last_write_time(file, stamp);
    cache.Revalidate(folder);
    EXPECT_EQ(cache.Table("kind.txt").at(0).caption, "Number");

    // A changed file is read at the first use after the next cycle starts.
    WriteFile(file, ":21:;:21:;;Entry number;0;1;");
    // Without a new cycle the changed file, now of another size, is not looked at.
    EXPECT_EQ(cache.Table("kind.txt").at(0).caption, "Number");
    cache.Revalidate(folder);
    EXPECT_EQ(cache.Table("kind.txt").at(0).caption, "Entry number");

    // A marked copy leaves the cached table unmarked.
    swift::FieldTable marked = cache.Table("kind.txt");
    marked[0].held = true;
    EXPECT_FALSE(cache.Table("kind.txt").at(0).held);

    fs::remove(file);
    cache.Revalidate(folder);
    // Once the file is gone, the first use after a new cycle throws.
    EXPECT_THROW(cache.Table("kind.txt"), std::runtime_error);
}
