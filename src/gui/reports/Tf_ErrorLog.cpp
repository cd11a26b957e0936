#include "Tf_ErrorLog.h"

#include "ErrorStatisticsChart.h"
#include "GridOverChart.h"
#include "HintOnMouseMove.h"
#include "data/TableLayouts.h"

#include <QChartView>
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
    : Tf_MotherDialog(parent), m_chart(new ErrorStatisticsChart(model)),
      m_grid(NewGridOverChart(model, m_chart, Bevel(), 320, 340))
{
    const QString caption = QStringLiteral("Статистика ошибок");
    setWindowTitle(caption);
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(16);
    resize(687, 745);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    HintOnMouseMove(*this, caption, {m_grid->viewport(), m_chart->View()->viewport()});
}

} // namespace gui
