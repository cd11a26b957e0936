#pragma once

#include "DbfTableModel.h"
#include "dialogs/Tf_MotherDialog.h"

#include <memory>

class QTableView;

namespace gui {

class FileStatisticsChart;

// The file statistics of statist.dbf, one row per day, with their chart
// below; a changed cell is stored in the table.
class Tf_Statistic : public Tf_MotherDialog {
    Q_OBJECT
public:
    // The grid's model over the data module's open statistics table.
    static std::unique_ptr<DbfTableModel> MakeModel(data::DbfTable& statist,
                                                    const data::UserLog& log);

    Tf_Statistic(DbfTableModel& model, QWidget* parent = nullptr);

    QTableView* DBGridEh1() const { return m_grid; }
    FileStatisticsChart* Chart() const { return m_chart; }

private:
    FileStatisticsChart* m_chart;
    QTableView* m_grid;
};

} // namespace gui
