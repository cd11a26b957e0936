#pragma once

#include <QTimer>
#include <QWidget>
#include <set>
#include <string_view>

class QBarSet;
class QChart;
class QChartView;
class QScrollBar;
class QValueAxis;

namespace gui {

class DbfTableModel;

// A chart under a statistics grid, fed from the grid's model. A row that is
// posted (by the cycle or by an edit in the grid) is only noted; shortly after,
// each noted row is read once and the chart is drawn once, however many posts
// came in between. A scroll bar under the chart moves it over the days.
class StatisticsChart : public QWidget {
    Q_OBJECT
public:
    // How many days the chart shows at a time.
    static constexpr int kDaysShown = 31;

    QChartView* View() const { return m_view; }
    QScrollBar* ScrollBar() const { return m_scroll; }

protected:
    StatisticsChart(DbfTableModel& model, QWidget* parent);

    // Reads every row and draws; called by the constructor of the chart.
    void Load();
    DbfTableModel& Model() const { return m_model; }
    QChart& Chart() const;
    // Sets how far the chart scrolls (0 to `maximum`) and returns where it
    // is; a chart showing the newest days keeps showing them.
    int ScrollTo(int maximum);
    static void SetValues(QBarSet& bars, const QList<qreal>& values);
    // Counts are whole: the axis runs from 0 past `highest` in at most five
    // steps of 1, 2 or 5 times a power of ten, so every tick is a whole number.
    static void SetCountRange(QValueAxis& axis, qreal highest);
    // The tool tip of the bar under the mouse, shown at once and kept while
    // the mouse rests there; empty when the mouse is on no bar.
    void SetBarTip(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Forgets every row read (the model was reset).
    virtual void ClearRows() = 0;
    // `count` rows were inserted before grid row `row`.
    virtual void InsertRows(int row, int count) = 0;
    // Reads grid row `row` into the chart's totals.
    virtual void ReadRow(int row) = 0;
    virtual void Draw() = 0;

private:
    void RowsInserted(int first, int last);
    void RowsChanged(int first, int last);
    void Refresh();
    // Runs `step`; a failure goes to the user log once, never out of a handler.
    template <class Step> void Guarded(Step step);

    DbfTableModel& m_model;
    QChartView* m_view;
    QScrollBar* m_scroll;
    QTimer m_refresh;
    std::set<int> m_changed; // grid rows posted since the last drawing
    QString m_barTip;
    bool m_failureLogged = false;
};

} // namespace gui
