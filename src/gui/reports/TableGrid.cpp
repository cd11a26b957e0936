/*
 * Makes a frameless QTableView over a DbfTableModel that fills its parent. Row heights follow the
 * font, and column widths come from the model's columns, with date columns widened to fit a full
 * date.
 */
#include "TableGrid.h"

#include "DbfTableModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace gui {

namespace {

// A date column is at least as wide as a whole date.
int ColumnWidth(const QTableView& grid, const GridColumn& column)
{
    constexpr int kCellPadding = 12;
    if (column.kind != data::FieldKind::Date)
        return column.width;
    // The width of a sample date in the grid's font sets the least width, so dates are never cut.
    const int date = grid.fontMetrics().horizontalAdvance(QStringLiteral("31.12.2026"));
    // For example, a date column set to 60 px whose sample date measures 70 px gets 82 px.
    return std::max(column.width, date + kCellPadding);
}

} // namespace

QTableView* NewTableGrid(DbfTableModel& model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGridEh1"));
    grid->setModel(&model);
    grid->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    grid->setFrameShape(QFrame::NoFrame);
    // Rows are 6 px taller than the font's line height.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    for (int i = 0; i < static_cast<int>(model.Columns().size()); ++i)
        grid->setColumnWidth(i, ColumnWidth(*grid, model.Columns()[static_cast<std::size_t>(i)]));
    // The layout is installed on parent, and the grid fills it within a 2 px margin.
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid);
    return grid;
}

} // namespace gui
