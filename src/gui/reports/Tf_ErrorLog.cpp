/*
 * Sets up the error statistics window: a model that shows the error table's date, error name and
 * count columns, and a charted statistics window built over that model with the error column
 * stretched.
 */
#include "Tf_ErrorLog.h"

#include "data/TableLayouts.h"

namespace gui {

std::unique_ptr<DbfTableModel> Tf_ErrorLog::MakeModel(data::DbfTable& errlog,
                                                      const data::UserLog& log,
                                                      const std::filesystem::path& programDir)
{
    using data::FieldKind;
    namespace f = data::errlog;
    // Columns appear in the order of this vector. The error name must stay second, because the
    // window's readOnlyStretchColumn names it by index 1. The widths add up to 71 + 261 + 99 =
    // 431.
    return std::make_unique<DbfTableModel>(
        errlog, log, programDir,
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
    : ChartedStatisticsWindow(model,
                              {.caption = QStringLiteral("Статистика ошибок"),
                               .helpTopic = 16,
                               .size = QSize(687, 745),
                               .gridHeight = 320,
                               .chartHeight = 340,
                               .readOnlyStretchColumn = 1},
                              parent)
{
}

} // namespace gui
