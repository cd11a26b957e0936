#pragma once

#include "dialogs/Tf_MotherDialog.h"

#include <QSize>
#include <QString>
#include <optional>

class QTableView;
class QTimer;

namespace gui {

class DbfTableModel;
class StatisticsChart;

// What sets one statistics window apart from another.
struct StatisticsWindowLook {
    QString caption;
    int helpTopic = 0;
    // The size it opens at; the clerk may resize and maximise it.
    QSize size;
    // The first shares of the room between the grid and the chart.
    int gridHeight = 0;
    int chartHeight = 0;
    // A read-only grid has no row header, and this column takes the width
    // the grid has beyond the others; none leaves the grid editable.
    std::optional<int> readOnlyStretchColumn;
};

// A statistics table as a grid with its chart below; the mouse over either
// sends the caption to the main window's hint panel. While it is open, the
// window follows what other programs write to the table.
class StatisticsWindow : public Tf_MotherDialog {
    Q_OBJECT
public:
    QTableView* Grid() const { return m_grid; }

protected:
    StatisticsWindow(DbfTableModel& model, StatisticsChart* chart, const StatisticsWindowLook& look,
                     QWidget* parent);

    StatisticsChart* ChartWidget() const { return m_chart; }

private:
    void ApplySize(const StatisticsWindowLook& look);
    void MakeGridReadOnly(int stretchColumn);

    StatisticsChart* m_chart;
    QTableView* m_grid;
    QTimer* m_follow;
};

// A statistics window whose chart is of type `ChartType`, made over the
// grid's model.
template <class ChartType> class ChartedStatisticsWindow : public StatisticsWindow {
public:
    ChartType* Chart() const { return static_cast<ChartType*>(ChartWidget()); }

protected:
    ChartedStatisticsWindow(DbfTableModel& model, const StatisticsWindowLook& look, QWidget* parent)
        : StatisticsWindow(model, new ChartType(model), look, parent)
    {
    }
};

} // namespace gui
