#pragma once

#include "StatisticsChart.h"
#include "data/ErrorCodeTotals.h"

class QAbstractBarSeries;
class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

namespace gui {

// The ten error codes of errlog.dbf counted most often over 31 calendar days
// (at first those up to the newest day of the table), as bars labelled with
// the code and the count; a bar's tool tip is the code's text.
class ErrorStatisticsChart final : public StatisticsChart {
    Q_OBJECT
public:
    static constexpr std::size_t kCodesShown = 10;

    explicit ErrorStatisticsChart(DbfTableModel& errorLogModel, QWidget* parent = nullptr);

    // The codes from the lowest bar up, and their counts.
    QBarCategoryAxis* CodeAxis() const { return m_codeAxis; }
    QBarSet* Counts() const { return m_counts; }

protected:
    void ClearRows() override { m_totals = {}; }
    void InsertRows(int row, int count) override;
    void ReadRow(int row) override;
    void Draw() override;

private:
    QAbstractBarSeries* NewCountBars();
    void AttachAxes(QAbstractBarSeries& bars);
    // Sets the period from the scroll bar; false when the table is empty.
    bool ChoosePeriod();
    void ShowNameTip(bool shown, int index);

    data::ErrorCodeTotals m_totals;
    std::vector<data::CodeCount> m_shown; // from the lowest bar up
    QBarSet* m_counts;
    QBarCategoryAxis* m_codeAxis;
    QValueAxis* m_countAxis;
};

} // namespace gui
