#pragma once

#include "data/DbfTable.h"
#include "data/FileStamp.h"
#include "data/UserLog.h"

#include <QAbstractTableModel>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

namespace gui {

// A column of a grid over a table: the field, its title and how it is shown.
struct GridColumn {
    std::string field;
    data::FieldKind kind; // Date, Integer or Character
    QString title;
    Qt::Alignment alignment;
    int width; // pixels
};

// The rows of an open table as the processing cycle and the grids share it:
// nothing is copied, every cell is read from the table, and a row the cycle
// posts shows at once. Rows that other programs sharing the program folder
// append or change show when Follow next looks at the file. Editable models
// store an edited cell with Post, under the program folder's lock.
// Cells are read while the grid paints, where no exception may pass: a cell
// that cannot be read shows empty, and the first such failure goes to the
// user log.
class DbfTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `programDir` is the folder whose lock guards the table.
    DbfTableModel(data::DbfTable& table, const data::UserLog& log, std::filesystem::path programDir,
                  std::vector<GridColumn> columns, bool editable, QObject* parent = nullptr);

    const std::vector<GridColumn>& Columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Hands `read` the table with its cursor on the record of grid row `row`,
    // for views that need fields no column shows; the cursor is put back.
    // False when the record cannot be read, logged like a cell's failure.
    bool ReadRow(int row, const std::function<void(const data::DbfTable&)>& read) const;
    // Writes `context`, then the error's text, to the user log.
    void LogFailure(std::string_view context, const std::exception& error) const;
    // An edited cell is stored through `runner`, which may put the store off
    // while the window's cycle holds the program folder's lock; by default
    // it is stored at once.
    void StoreEditsThrough(std::function<void(std::function<void()>)> runner);

    // Takes in what other programs wrote to the table since the last look:
    // appended rows are inserted, changed rows told as changed; a table
    // whose rows went or moved is shown anew. Costs one look at the file's
    // stamp while nothing changes.
    void Follow();

private:
    // The visible rows of the table and a digest of each.
    struct Rows {
        std::vector<int> recs; // record numbers, ascending
        std::vector<std::size_t> digests;
    };

    Rows ReadRows() const;
    void TakeRows(Rows now);
    void RowPosted(int rec);
    QVariant Value(int rec, const GridColumn& column, int role) const;
    void Store(int rec, const GridColumn& column, const QVariant& value);
    void LogReadFailureOnce(const std::exception& error) const;

    data::DbfTable& m_table;
    const data::UserLog& m_log;
    std::filesystem::path m_programDir;
    mutable bool m_readFailureLogged = false;
    std::vector<GridColumn> m_columns;
    bool m_editable;
    std::function<void(std::function<void()>)> m_storeRunner =
        [](const std::function<void()>& store) { store(); };
    Rows m_rows;
    data::FileStamp m_seen;   // the file as the rows were read
    bool m_lookAgain = false; // the file was read within its stamp's clock tick
};

} // namespace gui
