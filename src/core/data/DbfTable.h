#pragma once

#include "kz/Clock.h"
#include "kz/Error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct OpenedTableFile;

// A failure of the table engine, told in Russian like every failure of ours.
class DbfError : public kz::Error {
public:
    using kz::Error::Error;
};

// How the program sees a field: C, L, D, N without decimals, or any N.
enum class FieldKind { Character, Logical, Date, Integer, Number };

// A field the program reaches by name; the table must hold it with a
// compatible type (widths are not compared).
struct FieldBinding {
    std::string name;
    FieldKind kind;
};

// A field of a table to create.
struct FieldDef {
    std::string name;
    char type; // 'C', 'L', 'D' or 'N'
    int width;
    int decimals = 0;
};

// A dBASE table opened shared, with its fields bound by name. Rows marked
// deleted are hidden; character fields are stored in code page 866 and seen in
// Windows-1251. The cursor walks the visible rows; Append or Edit starts a
// change that Post writes to the file at once, header included, so that a
// crash never loses a posted row.
//
// Other programs may write the same file. Whoever changes it holds the
// program folder's lock and calls Refresh first, so that the row count and
// the rows it reads are the file's own at that moment; closing the table
// writes nothing.
class DbfTable {
public:
    // Opens folder/fileName (the name matched without regard to case).
    DbfTable(const std::filesystem::path& folder, std::string_view fileName,
             std::vector<FieldBinding> bindings);
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // Creates an empty table marked as code page 866, replacing any file there.
    static void Create(const std::filesystem::path& path, const std::vector<FieldDef>& fields);

    const std::filesystem::path& Path() const { return m_path; }

    // Takes the file as it is now: its row count is read again, no row read
    // before is trusted, and a file put in the table's place is opened anew.
    // True when the rows may differ from those seen before (another program
    // appended, or the file was replaced); a change of a row in place is not
    // told. The cursor stays on its row while that row still exists.
    bool Refresh();
    // Counts the refreshes that answered true: whoever remembers where rows
    // lie learns them again when it changed.
    std::uint64_t Generation() const { return m_generation; }
    int RecordCount() const;            // every row, deleted ones included
    int RecNo() const { return m_rec; } // the cursor's row, -1 when none

    bool First();
    bool Last();
    bool Next();
    bool Prior();
    bool GoTo(int rec); // false when the row is deleted or out of range

    // The cursor's row as the file holds it, deletion flag first.
    std::string RowBytes() const;

    // Values of the cursor's row (or of the change in progress).
    std::string AsString(std::string_view field) const;
    // An integer beyond int wraps to 32 bits; a number beyond any integer throws.
    int AsInteger(std::string_view field) const;
    kz::Date AsDate(std::string_view field) const;
    bool AsBoolean(std::string_view field) const;

    void Append(); // a new blank row, written by Post
    void Edit();   // a change of the cursor's row
    void SetString(std::string_view field, std::string_view value);
    void SetInteger(std::string_view field, long long value);
    void SetDate(std::string_view field, kz::Date value);
    void SetBoolean(std::string_view field, bool value);
    void Post();
    void Cancel();

    // Called with the row number after every post (grids showing the table).
    void AddPostListener(std::function<void(int rec)> listener);

private:
    struct Bound {
        FieldBinding binding;
        int index;
        int offset;
        int width;
    };
    enum class State { Browse, Edit, Insert };
    // shapelib's open table. Its type has no name that a header could
    // declare, so it is held as the table file that opened it, closed by
    // DBFClose.
    struct CloseDbf {
        void operator()(OpenedTableFile* dbf) const;
    };

    using OpenedDbf = std::unique_ptr<OpenedTableFile, CloseDbf>;
    OpenedDbf Open() const;
    void Bind(std::vector<FieldBinding> bindings);
    void Reopen();
    // Reads the head of the file again; true when the rows may differ from
    // those seen (rows appended, or another file in the table's place).
    bool TakeHeadFromDisk();
    const Bound& Find(std::string_view field) const;
    std::string RawValue(const Bound& field) const;
    void SetRaw(std::string_view field, std::string raw);
    bool IsVisible(int rec) const;
    bool MoveFrom(int rec, int step);

    // A failure naming this table's file after `before`, then `after`.
    DbfError Failure(std::string_view before, std::string_view after = {}) const;

    std::filesystem::path m_path;
    OpenedDbf m_dbf;
    std::vector<Bound> m_fields;
    int m_rec = -1;
    std::uint64_t m_generation = 0;
    State m_state = State::Browse;
    std::vector<std::optional<std::string>> m_pending; // raw values by bound field
    std::vector<std::function<void(int)>> m_listeners;
};

} // namespace data
