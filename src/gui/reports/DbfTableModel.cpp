/*
 * Presents a DbfTable as a flat Qt table model. Its rows are the records the table's cursor can
 * reach, each kept with its record number and a hash of its raw bytes. Follow polls the file's
 * stamp and, when it moved, refreshes the table and lets TakeRows update, insert or reset rows by
 * those hashes. RowPosted, called from the table's post listener, updates or inserts the single
 * record posted. Reads move the table's one shared cursor and restore it through CursorAt. Edits
 * go from setData to the runner given by StoreEditsThrough, which calls Store under the cycle
 * lock.
 */
#include "DbfTableModel.h"

#include "data/CycleLock.h"
#include "dialogs/QtText.h"
#include "kz/Error.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QPointer>
#include <algorithm>

namespace gui {

namespace {

QDate ToQDate(kz::Date date)
{
    return QDate(static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

kz::Date FromQDate(QDate date)
{
    return kz::Date{std::chrono::year{date.year()},
                    std::chrono::month{static_cast<unsigned>(date.month())},
                    std::chrono::day{static_cast<unsigned>(date.day())}};
}

// Reads the table at a row and puts its cursor back, so that the cycle finds
// the table as it left it.
class CursorAt {
public:
    CursorAt(data::DbfTable& table, int rec) : m_table(table), m_saved(table.RecNo())
    {
        m_table.GoTo(rec);
    }
    // Runs on exceptions too, so a read that throws still leaves the cursor where it was.
    ~CursorAt() { m_table.GoTo(m_saved); }
    CursorAt(const CursorAt&) = delete;
    CursorAt& operator=(const CursorAt&) = delete;

private:
    data::DbfTable& m_table;
    int m_saved;
};

// A row that cannot be read has the digest 0: it shows empty anyway.
std::size_t DigestOfCursorRow(const data::DbfTable& table) noexcept
{
    try {
        // Unchanged bytes always give the same hash, and that equality is all TakeRows compares.
        return std::hash<std::string>{}(table.RowBytes());
    } catch (const std::exception&) {
        return 0;
    }
}

// How long an edit waits for another program's cycle to release the tables.
constexpr auto kEditPatience = std::chrono::seconds(5);

} // namespace

DbfTableModel::DbfTableModel(data::DbfTable& table, const data::UserLog& log,
                             std::filesystem::path programDir, std::vector<GridColumn> columns,
                             bool editable, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_log(log), m_programDir(std::move(programDir)),
      m_columns(std::move(columns)), m_editable(editable), m_seen(data::StampOf(m_table.Path()))
{
    m_rows = ReadRows();
    // The table outlives any model: a listener of a gone model does nothing.
    QPointer<DbfTableModel> self(this);
    m_table.AddPostListener([self](int rec) {
        if (self)
            self->RowPosted(rec);
    });
}

DbfTableModel::Rows DbfTableModel::ReadRows() const
{
    Rows rows;
    const int saved = m_table.RecNo();
    // Records that GoTo refuses are left out, so row and record number can differ: records 0, 1
    // and 3 make rows 0 to 2, with record 3 at row 2. recs stays ascending, which RowPosted's
    // binary search needs.
    for (int rec = 0; rec < m_table.RecordCount(); ++rec) {
        if (m_table.GoTo(rec)) {
            rows.recs.push_back(rec);
            rows.digests.push_back(DigestOfCursorRow(m_table));
        }
    }
    m_table.GoTo(saved);
    return rows;
}

void DbfTableModel::Follow()
{
    const data::FileStamp stamp = data::StampOf(m_table.Path());
    // Nothing is reread while the stamp is the last one seen, unless ChangedLately reported that
    // stamp as recent.
    if (stamp == m_seen && !m_lookAgain)
        return;
    m_seen = stamp;
    m_lookAgain = data::ChangedLately(stamp);
    try {
        m_table.Refresh();
        TakeRows(ReadRows());
    } catch (const std::exception& e) {
        // A failed refresh leaves the rows as they were, and it is logged only once per model.
        LogReadFailureOnce(e);
    }
}

void DbfTableModel::TakeRows(Rows now)
{
    const std::size_t kept = m_rows.recs.size();
    // A shorter table, or any change among the record numbers already shown, resets the whole
    // view: kept {0,1,2} against now {0,2} is a reset.
    if (now.recs.size() < kept ||
        !std::equal(m_rows.recs.begin(), m_rows.recs.end(), now.recs.begin())) {
        beginResetModel();
        m_rows = std::move(now);
        endResetModel();
        return;
    }
    // The records in front are unchanged, so only rows whose hash moved are repainted.
    for (std::size_t i = 0; i < kept; ++i) {
        if (m_rows.digests[i] == now.digests[i])
            continue;
        m_rows.digests[i] = now.digests[i];
        const int row = static_cast<int>(i);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    if (now.recs.size() == kept)
        return;
    // Extra records are only appended: kept {0,1,2} against now {0,1,2,5,6} inserts rows 3 and 4.
    beginInsertRows({}, static_cast<int>(kept), static_cast<int>(now.recs.size()) - 1);
    m_rows = std::move(now);
    endInsertRows();
}

void DbfTableModel::RowPosted(int rec)
{
    std::vector<int>& recs = m_rows.recs;
    const auto it = std::lower_bound(recs.begin(), recs.end(), rec);
    const auto at = it - recs.begin();
    const int row = static_cast<int>(at);
    // The hash is read at the table's current cursor, so the listener must run with the cursor on
    // rec, as it is inside Store.
    const std::size_t digest = DigestOfCursorRow(m_table);
    if (it != recs.end() && *it == rec) {
        m_rows.digests[static_cast<std::size_t>(at)] = digest;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return;
    }
    // An unknown record goes in at its sorted place: rec 2 among {0,1,3} becomes row 2.
    beginInsertRows({}, row, row);
    recs.insert(it, rec);
    m_rows.digests.insert(m_rows.digests.begin() + at, digest);
    endInsertRows();
}

int DbfTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.recs.size());
}

int DbfTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DbfTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& column = m_columns[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    // Only the display and edit roles read the table; any other role gets an empty value without
    // moving the cursor.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    try {
        return Value(m_rows.recs[static_cast<std::size_t>(index.row())], column, role);
    } catch (const std::exception& e) {
        // A read error shows as an empty cell, and only the first one is logged.
        LogReadFailureOnce(e);
        return {};
    }
}

bool DbfTableModel::ReadRow(int row, const std::function<void(const data::DbfTable&)>& read) const
{
    try {
        // at() turns a row out of range into std::out_of_range, which the same catch turns into
        // false.
        CursorAt cursor(m_table, m_rows.recs.at(static_cast<std::size_t>(row)));
        read(m_table);
        return true;
    } catch (const std::exception& e) {
        LogReadFailureOnce(e);
        return false;
    }
}

void DbfTableModel::LogReadFailureOnce(const std::exception& error) const
{
    // Only the first failure is logged, because the flag is set after it and nothing here resets
    // it.
    if (!m_readFailureLogged)
        LogFailure("Чтение таблицы. \r\nОШИБКА: ", error);
    m_readFailureLogged = true;
}

void DbfTableModel::LogFailure(std::string_view context, const std::exception& error) const
{
    m_log.TryWriteUserLog((kz::UserText(context) + kz::TextOf(error)).Cp1251());
}

QVariant DbfTableModel::Value(int rec, const GridColumn& column, int role) const
{
    CursorAt cursor(m_table, rec);
    switch (column.kind) {
    case data::FieldKind::Date: {
        const kz::Date date = m_table.AsDate(column.field);
        // An empty date shows as blank, but an editor opens on today's date.
        if (date == kz::kEmptyDate)
            return role == Qt::EditRole ? QVariant(QDate::currentDate()) : QVariant(QString());
        const QDate shown = ToQDate(date);
        return role == Qt::EditRole ? QVariant(shown)
                                    : QVariant(shown.toString(QStringLiteral("dd.MM.yyyy")));
    }
    case data::FieldKind::Integer:
        return m_table.AsInteger(column.field);
    default:
        return FromCp1251(m_table.AsString(column.field));
    }
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_columns[static_cast<std::size_t>(section)].title;
    case Qt::ForegroundRole:
        return QBrush(QColor(Qt::darkBlue));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags DbfTableModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return m_editable ? flags | Qt::ItemIsEditable : flags;
}

bool DbfTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editable || !index.isValid() || role != Qt::EditRole)
        return false;
    const int rec = m_rows.recs[static_cast<std::size_t>(index.row())];
    const GridColumn& column = m_columns[static_cast<std::size_t>(index.column())];
    // The edit is only handed to the runner, which must be set through StoreEditsThrough first.
    // True means the edit was accepted, not that it was written, and a failed write is only
    // logged.
    m_storeRunner([this, rec, &column, value] {
        try {
            Store(rec, column, value);
        } catch (const std::exception& e) {
            LogFailure("Запись в таблицу. \r\nОШИБКА: ", e);
        }
    });
    return true;
}

void DbfTableModel::StoreEditsThrough(std::function<void(std::function<void()>)> runner)
{
    m_storeRunner = std::move(runner);
}

// Posting tells every listener, this model included, that the row changed.
// The row is changed as the file holds it under the lock: another program's
// counts in it stay, and the header written is the file's own.
void DbfTableModel::Store(int rec, const GridColumn& column, const QVariant& value)
{
    // Waits up to kEditPatience for the cycle lock; if the lock is not held, the throw below
    // refuses the edit.
    const data::CycleLock lock(m_programDir, kEditPatience);
    if (!lock.Held())
        throw kz::Error("Таблица занята обработкой файлов, изменение не записано: ",
                        m_table.Path());
    m_table.Refresh();
    // Declared after the lock, so the cursor is put back before the lock is released.
    CursorAt cursor(m_table, rec);
    m_table.Edit();
    switch (column.kind) {
    case data::FieldKind::Date:
        m_table.SetDate(column.field, FromQDate(value.toDate()));
        break;
    case data::FieldKind::Integer:
        m_table.SetInteger(column.field, value.toLongLong());
        break;
    default:
        m_table.SetString(column.field, ToCp1251(value.toString()));
        break;
    }
    m_table.Post();
}

} // namespace gui
