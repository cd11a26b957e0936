#include "Tf_Statistic.h"

#include "data/TableLayouts.h"

namespace gui {

std::unique_ptr<DbfTableModel> Tf_Statistic::MakeModel(data::DbfTable& statist,
                                                       const data::UserLog& log,
                                                       const std::filesystem::path& programDir)
{
    using data::FieldKind;
    namespace f = data::statist;
    return std::make_unique<DbfTableModel>(
        statist, log, programDir,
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
    : ChartedStatisticsWindow(model,
                              {.caption = QStringLiteral("Статистика по файлам"),
                               .helpTopic = 15,
                               .size = QSize(470, 680),
                               .gridHeight = 210,
                               .chartHeight = 390,
                               .readOnlyStretchColumn = std::nullopt},
                              parent)
{
}

} // namespace gui
