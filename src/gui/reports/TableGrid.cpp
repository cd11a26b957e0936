#include "TableGrid.h"

#include "DbfTableModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace gui {

QTableView* NewTableGrid(DbfTableModel& model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGridEh1"));
    grid->setModel(&model);
    grid->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    grid->setFrameShape(QFrame::NoFrame);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    for (int i = 0; i < int(model.Columns().size()); ++i)
        grid->setColumnWidth(i, model.Columns()[std::size_t(i)].width);
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid);
    return grid;
}

} // namespace gui
