/*
 * Wraps a shapelib dBASE handle as a cursor over the rows not marked deleted, with fields bound by
 * name and type-checked when the table opens. Reads take a field's raw bytes from the tuple
 * shapelib returns for the cursor's row, or from a pending value while a change is in progress.
 * Set calls store padded raw bytes in m_pending, and Post writes them straight to the file,
 * rewrites the header and then calls the listeners. Refresh rereads the file's head and reopens
 * and rebinds when the file on disk no longer matches the open handle. Character values pass
 * through OemToAnsi and AnsiToOem.
 */
#include "DbfTable.h"

#include "FileNames.h"
#include "TableFile.h"
#include "kz/CodePages.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <shapefil.h>
#include <utility>

namespace data {

namespace {

// Only the width is requested; the name and decimals outputs are passed as null.
int FieldWidth(DBFHandle handle, int index)
{
    int width = 0;
    DBFGetFieldInfo(handle, index, nullptr, &width, nullptr);
    return width;
}

// Where a field starts in a row as DBFReadTuple gives it: after the deletion
// flag and the fields before it.
int FieldOffset(DBFHandle handle, int index)
{
    // Starts at 1 to skip the one-byte deletion flag; fields of widths 8 and 10 put field 2 at 1 +
    // 8 + 10 = 19.
    int offset = 1;
    for (int i = 0; i < index; ++i)
        offset += FieldWidth(handle, i);
    return offset;
}

std::string_view TrimRight(std::string_view text)
{
    // Only spaces are trimmed; an empty or all-space value gives an empty view.
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text)
{
    // The result views the caller's buffer, which is why AsInteger keeps its raw value in a named
    // string while using the view.
    text = TrimRight(text);
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// N and F both serve Integer and Number, but Integer also needs zero decimals; widths are not
// checked here.
bool Accepts(FieldKind kind, char type, int decimals)
{
    switch (kind) {
    case FieldKind::Character:
        return type == 'C';
    case FieldKind::Logical:
        return type == 'L';
    case FieldKind::Date:
        return type == 'D';
    case FieldKind::Integer:
        return (type == 'N' || type == 'F') && decimals == 0;
    case FieldKind::Number:
        return type == 'N' || type == 'F';
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// The kind's name, used in the type-mismatch message that Bind throws.
const char* KindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Character:
        return "символьный";
    case FieldKind::Logical:
        return "логический";
    case FieldKind::Date:
        return "дата";
    case FieldKind::Integer:
        return "целое число";
    case FieldKind::Number:
        return "число";
    }
    return "";
}

} // namespace

// Every post has written its row and the header already; shapelib would
// write its own, possibly older, row count on closing.
void DbfTable::CloseDbf::operator()(OpenedTableFile* dbf) const
{
    // Clearing bCurrentRecordModified as well keeps DBFClose from flushing a buffered record.
    dbf->handle->bUpdated = 0;
    dbf->handle->bCurrentRecordModified = 0;
    DBFClose(dbf->handle);
    // Matches the new in Open.
    delete dbf;
}

// Bind throws on the first missing or mistyped field. First leaves the cursor at -1 when no row is
// visible.
DbfTable::DbfTable(const std::filesystem::path& folder, std::string_view fileName,
                   std::vector<FieldBinding> bindings)
    : m_path(ResolveNoCase(folder, fileName))
{
    // The error_code overload makes an unreadable path count as missing instead of throwing
    // filesystem_error.
    if (std::error_code ec; !std::filesystem::exists(m_path, ec))
        throw Failure("Не найден файл таблицы ");
    m_dbf = Open();
    Bind(std::move(bindings));
    First();
}

DbfTable::OpenedDbf DbfTable::Open() const
{
    // A null handle means the open failed. The result is moved to the heap so that the CloseDbf
    // deleter owns it.
    const OpenedTableFile opened = OpenTableFile(m_path.c_str());
    if (opened.handle == nullptr)
        throw Failure("Не удалось открыть таблицу ");
    return OpenedDbf(new OpenedTableFile(opened));
}

// A table that cannot be opened again stays as it was.
void DbfTable::Reopen()
{
    // The bindings are copied out because Bind consumes them and clears m_fields; the snapshot of
    // m_fields is kept so it can be restored.
    std::vector<FieldBinding> bindings;
    for (const Bound& bound : m_fields)
        bindings.push_back(bound.binding);
    const std::vector<Bound> fields = m_fields;
    // The new handle goes in first because Bind reads m_dbf. On failure, assigning previous back
    // closes the new handle. On success, previous closes the old handle when it leaves scope.
    OpenedDbf previous = std::exchange(m_dbf, Open());
    try {
        Bind(std::move(bindings));
    } catch (...) {
        m_dbf = std::move(previous);
        m_fields = fields;
        throw;
    }
}

bool DbfTable::Refresh()
{
    // Drops any change in progress, since the row it was based on may be gone.
    Cancel();
    const bool changed = TakeHeadFromDisk();
    // A row lost to a shorter or replaced file leaves the cursor at -1 rather than on some other
    // row.
    if (!IsVisible(m_rec))
        m_rec = -1;
    if (changed)
        ++m_generation;
    return changed;
}

bool DbfTable::TakeHeadFromDisk()
{
    // The count is taken before anything is adopted, so it can be compared with the disk's count.
    const DBFHandle h = m_dbf->handle;
    const int seen = RecordCount();
    const std::optional<TableShape> shape = RereadShape(m_dbf->file);
    // Another file is assumed when the head cannot be read, the count is negative, either length
    // differs from the open handle, or StillAt says the path no longer names this file. In that
    // case the table is reopened and reported as changed.
    if (!shape || shape->records < 0 || shape->headerLength != h->nHeaderLength ||
        shape->recordLength != h->nRecordLength || !StillAt(m_dbf->file, m_path.c_str())) {
        Reopen();
        return true;
    }
    h->nRecords = shape->records;
    // Forgets shapelib's cached current row, so the next DBFReadTuple reads the disk again.
    h->nCurrentRecord = -1;
    h->bCurrentRecordModified = 0;
    // If 10 rows were seen and the file now holds 12, the result is true; equal counts give false
    // even if a row changed in place.
    return shape->records != seen;
}

void DbfTable::Create(const std::filesystem::path& path, const std::vector<FieldDef>& fields)
{
    // The result is ignored, so a missing file is no error.
    std::remove(path.c_str());
    DBFHandle handle = DBFCreateEx(path.c_str(), "LDID/101");
    if (handle == nullptr)
        throw DbfError("Не удалось создать таблицу ", path);
    for (const FieldDef& field : fields) {
        if (DBFAddNativeFieldType(handle, field.name.c_str(), field.type, field.width,
                                  field.decimals) < 0) {
            DBFClose(handle);
            throw DbfError("Не удалось добавить поле " + field.name + " в таблицу ", path);
        }
    }
    // Writes the header with its field descriptors before the handle closes.
    DBFUpdateHeader(handle);
    DBFClose(handle);
    // shapelib names the file with a lower-case ".dbf"; tables such as KNPTBL.DBF keep theirs.
    const std::filesystem::path made = std::filesystem::path(path).replace_extension(".dbf");
    // A path already ending in lower-case .dbf skips the rename.
    if (made != path && std::rename(made.c_str(), path.c_str()) != 0)
        throw DbfError("Не удалось создать таблицу ", path);
}

DbfError DbfTable::Failure(std::string_view before, std::string_view after) const
{
    return DbfError(before, m_path, after);
}

// m_fields is cleared first, so a throw leaves it partly filled; Reopen restores the old list in
// that case.
void DbfTable::Bind(std::vector<FieldBinding> bindings)
{
    const DBFHandle h = m_dbf->handle;
    m_fields.clear();
    for (FieldBinding& binding : bindings) {
        const int index = DBFGetFieldIndex(h, binding.name.c_str());
        if (index < 0)
            throw Failure("Нет поля " + binding.name + " в таблице ");
        const char type = DBFGetNativeFieldType(h, index);
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h, index, nullptr, &width, &decimals);
        if (!Accepts(binding.kind, type, decimals))
            throw Failure("Поле " + binding.name + " таблицы ",
                          std::string(" имеет тип ") + type + "(" + std::to_string(width) + "," +
                              std::to_string(decimals) + "), нужен тип: " + KindName(binding.kind));
        // m_fields keeps the order of the bindings, not the file's field order.
        m_fields.push_back({std::move(binding), index, FieldOffset(h, index), width});
    }
    // Slot i of m_pending belongs to m_fields[i].
    m_pending.resize(m_fields.size());
}

// This is a linear, case-insensitive search. A field the table has but that was never bound still
// throws.
const DbfTable::Bound& DbfTable::Find(std::string_view field) const
{
    for (const Bound& bound : m_fields)
        if (SameNameNoCase(bound.binding.name, field))
            return bound;
    throw Failure("Поле " + std::string(field) + " не связано с таблицей ");
}

int DbfTable::RecordCount() const
{
    return DBFGetRecordCount(m_dbf->handle);
}

bool DbfTable::IsVisible(int rec) const
{
    // Both out-of-range rows and deleted rows are invisible, so -1 is never visible.
    return rec >= 0 && rec < RecordCount() && !DBFIsRecordDeleted(m_dbf->handle, rec);
}

// Any move first drops a change in progress. When no visible row is found, m_rec is left
// unchanged: First and Last have already set it to -1, while Next and Prior keep the old row.
bool DbfTable::MoveFrom(int rec, int step)
{
    Cancel();
    for (; rec >= 0 && rec < RecordCount(); rec += step) {
        if (IsVisible(rec)) {
            m_rec = rec;
            return true;
        }
    }
    return false;
}

bool DbfTable::First()
{
    m_rec = -1;
    return MoveFrom(0, 1);
}

bool DbfTable::Last()
{
    m_rec = -1;
    // On an empty table the walk starts at -1 and does not run, so the result is false.
    return MoveFrom(RecordCount() - 1, -1);
}

bool DbfTable::Next()
{
    // Without a cursor this returns false and, unlike the other moves, does not cancel a pending
    // change.
    return m_rec >= 0 && MoveFrom(m_rec + 1, 1);
}

bool DbfTable::Prior()
{
    return m_rec >= 0 && MoveFrom(m_rec - 1, -1);
}

bool DbfTable::GoTo(int rec)
{
    Cancel();
    // The change is cancelled even when the move then fails.
    if (!IsVisible(rec))
        return false;
    m_rec = rec;
    return true;
}

std::string DbfTable::RawValue(const Bound& field) const
{
    // The slot is the field's position in m_fields. It is valid only for a reference that Find
    // returned.
    const auto slot = static_cast<std::size_t>(&field - m_fields.data());
    // A pending value wins, so reads during a change see what the Set calls wrote.
    if (m_pending[slot])
        return *m_pending[slot];
    // A new row, or no cursor, reads as blanks of the field's width; a blank width-5 integer then
    // reads as 0 through AsInteger.
    if (m_state == State::Insert || m_rec < 0)
        return std::string(static_cast<std::size_t>(field.width), ' ');
    const char* tuple = DBFReadTuple(m_dbf->handle, m_rec);
    if (tuple == nullptr)
        throw Failure("Не удалось прочитать строку " + std::to_string(m_rec + 1) + " таблицы ");
    // The bytes are copied out of shapelib's tuple buffer, which the next read reuses.
    return std::string(tuple + field.offset, static_cast<std::size_t>(field.width));
}

std::string DbfTable::RowBytes() const
{
    // With no cursor this throws the same failure as a failed read, naming row 0.
    const char* tuple = m_rec < 0 ? nullptr : DBFReadTuple(m_dbf->handle, m_rec);
    if (tuple == nullptr)
        throw Failure("Не удалось прочитать строку " + std::to_string(m_rec + 1) + " таблицы ");
    // nRecordLength includes the deletion flag byte.
    return std::string(tuple, static_cast<std::size_t>(m_dbf->handle->nRecordLength));
}

std::string DbfTable::AsString(std::string_view field) const
{
    // Only trailing spaces are dropped; leading ones are kept.
    return kz::OemToAnsi(TrimRight(RawValue(Find(field))));
}

int DbfTable::AsInteger(std::string_view field) const
{
    const std::string raw = RawValue(Find(field));
    const std::string_view text = Trim(raw);
    long long value = 0;
    // Accepts only a whole integer, such as "  42" after trimming, which gives 42. The cast to int
    // wraps values beyond int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc{} && end == text.data() + text.size())
        return static_cast<int>(value);
    // A number with a fraction or an exponent; one beyond any integer (or not
    // a number at all, such as "nan") cannot be converted without undefined behaviour.
    const double number = std::trunc(std::strtod(std::string(text).c_str(), nullptr));
    // Written as a negation so that NaN fails every comparison and throws. The bounds are the
    // range of long long, outside which the cast is undefined.
    if (!(number >= -0x1p63 && number < 0x1p63))
        throw Failure("Значение " + std::string(text) + " поля " + std::string(field) + " таблицы ",
                      " не является целым числом");
    return static_cast<int>(static_cast<long long>(number));
}

kz::Date DbfTable::AsDate(std::string_view field) const
{
    const std::string raw = RawValue(Find(field));
    int value = 0;
    const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    // Exactly the first eight characters must parse as one number; a blank or partly filled field
    // gives kEmptyDate. The year, month and day are then split as value / 10000, value / 100 % 100
    // and value % 100.
    if (ec != std::errc{} || end != raw.data() + 8)
        return kz::kEmptyDate;
    return kz::Date{std::chrono::year{value / 10000},
                    std::chrono::month{static_cast<unsigned>(value / 100 % 100)},
                    std::chrono::day{static_cast<unsigned>(value % 100)}};
}

bool DbfTable::AsBoolean(std::string_view field) const
{
    const std::string raw = RawValue(Find(field));
    // Only a first byte of T, t, Y or y is true; a blank, F, N or ? is false.
    return !raw.empty() && std::string_view("TtYy").find(raw[0]) != std::string_view::npos;
}

void DbfTable::Append()
{
    Cancel();
    // The row number is chosen only at Post, as the record count at that moment.
    m_state = State::Insert;
}

void DbfTable::Edit()
{
    // The check comes before Cancel, so a failed Edit keeps any change in progress.
    if (m_rec < 0)
        throw Failure("Нет строки для изменения в таблице ");
    Cancel();
    m_state = State::Edit;
}

void DbfTable::SetRaw(std::string_view field, std::string raw)
{
    // Set calls are refused outside Append and Edit.
    if (m_state == State::Browse)
        throw Failure("Таблица ", " не в режиме изменения");
    const Bound& bound = Find(field);
    // Pads with spaces or truncates to the field width: for width 3, "A" becomes "A  " and "ABCDE"
    // becomes "ABC".
    raw.resize(static_cast<std::size_t>(bound.width), ' ');
    m_pending[static_cast<std::size_t>(&bound - m_fields.data())] = std::move(raw);
}

void DbfTable::SetString(std::string_view field, std::string_view value)
{
    // The text is converted before padding, so the width counts OEM bytes.
    SetRaw(field, kz::AnsiToOem(value));
}

void DbfTable::SetInteger(std::string_view field, long long value)
{
    const Bound& bound = Find(field);
    std::string text = std::to_string(value);
    // A minus sign counts toward the width: width 2 takes -9 but throws on 123.
    if (std::ssize(text) > bound.width)
        throw Failure("Значение " + text + " не помещается в поле " + std::string(field) +
                      " таблицы ");
    // Right-aligned: width 4 stores 7 as "   7".
    text.insert(0, static_cast<std::size_t>(bound.width) - text.size(), ' ');
    SetRaw(field, text);
}

void DbfTable::SetDate(std::string_view field, kz::Date value)
{
    if (value == kz::kEmptyDate) {
        // Stored as blanks, which AsDate reads back as kEmptyDate.
        SetRaw(field, "");
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(value.year()),
                  static_cast<unsigned>(value.month()), static_cast<unsigned>(value.day()));
    SetRaw(field, text);
}

void DbfTable::SetBoolean(std::string_view field, bool value)
{
    // The single letter is padded with spaces to the field width.
    SetRaw(field, value ? "T" : "F");
}

void DbfTable::Post()
{
    if (m_state == State::Browse)
        return;
    const DBFHandle h = m_dbf->handle;
    // Insert writes one past the last row, appending; Edit rewrites the cursor's row.
    const int rec = m_state == State::Insert ? RecordCount() : m_rec;
    bool written = true;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // A new row gets every field, so that the blank row is created too.
        if (!m_pending[i] && m_state == State::Edit)
            continue;
        std::string raw =
            m_pending[i].value_or(std::string(static_cast<std::size_t>(m_fields[i].width), ' '));
        // After the first failed write, && stops the remaining fields from being written.
        written = written && DBFWriteAttributeDirectly(h, rec, m_fields[i].index, raw.data());
    }
    // Rewriting the header on every post puts an appended row into the record count on disk at
    // once.
    DBFUpdateHeader(h);
    // A write error recorded on the table file also fails the post.
    if (TakeWriteError(m_dbf->file) != 0)
        written = false;
    // On failure the state and pending values stay, so the caller can retry Post or Cancel.
    if (!written)
        throw Failure("Не удалось записать строку " + std::to_string(rec + 1) + " таблицы ");
    m_state = State::Browse;
    m_pending.assign(m_fields.size(), std::nullopt);
    // The cursor lands on the posted row, so RecNo gives a new row's number. Listeners run after
    // the table is back in Browse, so they may read it.
    m_rec = rec;
    for (const auto& listener : m_listeners)
        listener(rec);
}

void DbfTable::Cancel()
{
    m_state = State::Browse;
    // Keeps m_pending the same size as m_fields.
    m_pending.assign(m_fields.size(), std::nullopt);
}

void DbfTable::AddPostListener(std::function<void(int rec)> listener)
{
    // Listeners are called in the order they were added and are never removed.
    m_listeners.push_back(std::move(listener));
}

} // namespace data
