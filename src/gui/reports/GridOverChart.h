#pragma once

class QSplitter;
class QTableView;
class QWidget;

namespace gui {

class DbfTableModel;

// Fills the working area of a statistics window: the grid over `model` above,
// `chart` below, split by a border the clerk can drag; `gridHeight` and
// `chartHeight` share the room at first.
QTableView* NewGridOverChart(DbfTableModel& model, QWidget* chart, QWidget* area, int gridHeight,
                             int chartHeight);

} // namespace gui
