#pragma once

#include "DbfTableModel.h"
#include "FileStatisticsChart.h"
#include "StatisticsWindow.h"

#include <memory>

namespace gui {

// The file statistics of statist.dbf, one row per day, with their chart
// below; a changed cell is stored in the table.
class Tf_Statistic : public ChartedStatisticsWindow<FileStatisticsChart> {
    Q_OBJECT
public:
    // The grid's model over the data module's open statistics table.
    static std::unique_ptr<DbfTableModel> MakeModel(data::DbfTable& statist,
                                                    const data::UserLog& log,
                                                    const std::filesystem::path& programDir);

    explicit Tf_Statistic(DbfTableModel& model, QWidget* parent = nullptr);
};

} // namespace gui
