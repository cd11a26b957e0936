/*
 * Splits a statistics window's area vertically, with the grid built over the model on top and the
 * given chart below.
 */
#include "GridOverChart.h"

#include "TableGrid.h"

#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace gui {

QTableView* NewGridOverChart(DbfTableModel& model, QWidget* chart, QWidget* area, int gridHeight,
                             int chartHeight)
{
    auto* splitter = new QSplitter(Qt::Vertical, area);
    splitter->setObjectName(QStringLiteral("splitGridChart"));
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    auto* gridPane = new QWidget(splitter);
    QTableView* grid = NewTableGrid(model, gridPane);
    splitter->addWidget(gridPane);
    splitter->addWidget(chart);
    splitter->setStretchFactor(0, gridHeight);
    splitter->setStretchFactor(1, chartHeight);
    // setSizes gives the first split in the ratio gridHeight : chartHeight, and the stretch
    // factors keep that ratio when the window is resized.
    splitter->setSizes({gridHeight, chartHeight});
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return grid;
}

} // namespace gui
