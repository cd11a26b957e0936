#pragma once

#include "DbfTableModel.h"
#include "ErrorStatisticsChart.h"
#include "StatisticsWindow.h"

#include <memory>

namespace gui {

// The error statistics of errlog.dbf: date, error and count, read only, with
// the most frequent codes charted below.
class Tf_ErrorLog : public ChartedStatisticsWindow<ErrorStatisticsChart> {
    Q_OBJECT
public:
    // The grid's model over the data module's open error statistics table.
    static std::unique_ptr<DbfTableModel> MakeModel(data::DbfTable& errlog,
                                                    const data::UserLog& log,
                                                    const std::filesystem::path& programDir);

    explicit Tf_ErrorLog(DbfTableModel& model, QWidget* parent = nullptr);
};

} // namespace gui
