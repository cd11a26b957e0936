#pragma once

#include "DbfTableModel.h"
#include "dialogs/Tf_MotherDialog.h"

#include <memory>

class QTableView;

namespace gui {

class ErrorStatisticsChart;

// The error statistics of errlog.dbf: date, error and count, read only, with
// the most frequent codes charted below.
class Tf_ErrorLog : public Tf_MotherDialog {
    Q_OBJECT
public:
    // The grid's model over the data module's open error statistics table.
    static std::unique_ptr<DbfTableModel> MakeModel(data::DbfTable& errlog,
                                                    const data::UserLog& log);

    Tf_ErrorLog(DbfTableModel& model, QWidget* parent = nullptr);

    QTableView* DBGridEh1() const { return m_grid; }
    ErrorStatisticsChart* Chart() const { return m_chart; }

private:
    ErrorStatisticsChart* m_chart;
    QTableView* m_grid;
};

} // namespace gui
