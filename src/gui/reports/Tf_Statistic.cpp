#include "Tf_Statistic.h"

#include "FileStatisticsChart.h"
#include "GridOverChart.h"
#include "HintOnMouseMove.h"
#include "data/TableLayouts.h"

#include <QChartView>
#include <QFrame>
#include <QTableView>

namespace gui {

std::unique_ptr<DbfTableModel> Tf_Statistic::MakeModel(data::DbfTable& statist,
                                                       const data::UserLog& log)
{
    using data::FieldKind;
    namespace f = data::statist;
    return std::make_unique<DbfTableModel>(
        statist, log,
        std::vector<GridColumn>{
            {std::string(f::kDate), FieldKind::Date, QStringLiteral("Дата"), Qt::AlignCenter, 98},
            {std::string(f::kIn), FieldKind::Integer, QStringLiteral("Поступило"), Qt::AlignCenter,
             93},
            {std::string(f::kOut), FieldKind::Integer, QStringLiteral("Принято"), Qt::AlignCenter,
             111},
            {std::string(f::kErr), FieldKind::Integer, QStringLiteral("Ошибочных"), Qt::AlignCenter,
             102}},
        true);
}

Tf_Statistic::Tf_Statistic(DbfTableModel& model, QWidget* parent)
    : Tf_MotherDialog(parent), m_chart(new FileStatisticsChart(model)),
      m_grid(NewGridOverChart(model, m_chart, Bevel(), 210, 390))
{
    const QString caption = QStringLiteral("Статистика по файлам");
    setWindowTitle(caption);
    setFixedSize(470, 680);
    SetHelpTopic(15);
    HintOnMouseMove(*this, caption, {m_grid->viewport(), m_chart->View()->viewport()});
}

} // namespace gui
