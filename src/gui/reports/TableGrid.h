#pragma once

class QTableView;
class QWidget;

namespace gui {

class DbfTableModel;

// A flat grid over a table model with the model's column widths, filling
// `parent` (the working area of a window).
QTableView* NewTableGrid(DbfTableModel& model, QWidget* parent);

} // namespace gui
