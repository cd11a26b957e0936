#pragma once

#include "StatisticsChart.h"
#include "data/FileDayTotals.h"

#include <initializer_list>

class QAbstractSeries;
class QBarCategoryAxis;
class QBarSet;
class QLineSeries;
class QValueAxis;

namespace gui {

// Files received, accepted and rejected per day, for 31 days of statist.dbf
// at a time (the newest at first): accepted and rejected as stacked bars,
// received as a line over them.
class FileStatisticsChart final : public StatisticsChart {
    Q_OBJECT
public:
    explicit FileStatisticsChart(DbfTableModel& statisticModel, QWidget* parent = nullptr);

    QBarCategoryAxis* DayAxis() const { return m_dayAxis; }
    QLineSeries* Received() const { return m_received; }
    QBarSet* Accepted() const { return m_accepted; }
    QBarSet* Rejected() const { return m_rejected; }

protected:
    void ClearRows() override { m_totals = {}; }
    void InsertRows(int row, int count) override;
    void ReadRow(int row) override;
    void Draw() override;

private:
    QAbstractSeries* NewDayBars();
    void AttachAxes(std::initializer_list<QAbstractSeries*> series);
    // Draws the days `first` to `end` (excluded) of the totals.
    void DrawDays(std::size_t first, std::size_t end, bool withYear);
    void ShowDayTip(bool shown, int index);

    data::FileDayTotals m_totals;
    std::size_t m_firstShown = 0; // the day at the chart's left edge
    QBarSet* m_accepted;
    QBarSet* m_rejected;
    QLineSeries* m_received;
    QBarCategoryAxis* m_dayAxis;
    QValueAxis* m_countAxis;
};

} // namespace gui
