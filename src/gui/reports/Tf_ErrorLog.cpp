#include "Tf_ErrorLog.h"

#include "HintOnMouseMove.h"
#include "TableGrid.h"
#include "data/TableLayouts.h"

#include <QFrame>
#include <QHeaderView>
#include <QTableView>

namespace gui {

std::unique_ptr<DbfTableModel> Tf_ErrorLog::MakeModel(data::DbfTable& errlog,
                                                      const data::UserLog& log)
{
    using data::FieldKind;
    namespace f = data::errlog;
    return std::make_unique<DbfTableModel>(
        errlog, log,
        std::vector<GridColumn>{
            {std::string(f::kDate), FieldKind::Date, QStringLiteral("Дата"), Qt::AlignCenter, 71},
            {std::string(f::kName), FieldKind::Character, QStringLiteral("Ошибка"), Qt::AlignLeft,
             261},
            {std::string(f::kErrCount), FieldKind::Integer, QStringLiteral("Количество"),
             Qt::AlignRight, 99}},
        false);
}

// The error column takes the width the grid has beyond the other two.
Tf_ErrorLog::Tf_ErrorLog(DbfTableModel& model, QWidget* parent)
    : Tf_MotherDialog(parent), m_grid(NewTableGrid(model, Bevel()))
{
    const QString caption = QStringLiteral("Статистика ошибок");
    setWindowTitle(caption);
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(16);
    resize(687, 405);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    HintOnMouseMove(*this, caption, {m_grid->viewport()});
}

} // namespace gui
