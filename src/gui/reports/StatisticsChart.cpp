/*
 * A chart widget fed from a DbfTableModel, drawn in batches. Model signals only note changed rows
 * in m_changed and start a single-shot timer, and Refresh then reads each noted row through the
 * subclass's ReadRow and calls Draw once. A reset clears the notes and reloads every row, and
 * scrolling redraws. Each step runs inside Guarded, so failures are logged once and never escape a
 * Qt handler.
 */
#include "StatisticsChart.h"

#include "DbfTableModel.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace gui {

namespace {

// Posts closer together than this are drawn together.
constexpr int kRefreshDelayMs = 100;

} // namespace

StatisticsChart::StatisticsChart(DbfTableModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_view(new QChartView(new QChart, this)),
      m_scroll(new QScrollBar(Qt::Horizontal, this))
{
    // Nothing to scroll until a subclass calls ScrollTo.
    m_scroll->setRange(0, 0);
    // One page of the scroll bar is one screen of days.
    m_scroll->setPageStep(kDaysShown);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumHeight(120);
    Chart().setMargins(QMargins(2, 2, 2, 2));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_scroll);

    // Single-shot: the first post starts the timer and later posts join the same drawing, so ten
    // posts within 100 ms give one redraw.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(kRefreshDelayMs);
    connect(&m_refresh, &QTimer::timeout, this, &StatisticsChart::Refresh);
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { RowsInserted(first, last); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        // Notes refer to rows that no longer exist after a reset, so they are dropped before the
        // rows are cleared and reloaded.
        m_changed.clear();
        Guarded([this] { ClearRows(); });
        Load();
    });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                RowsChanged(topLeft.row(), bottomRight.row());
            });
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { Guarded([this] { Draw(); }); });
    // The viewport's events pass through eventFilter so that the bar tip survives tool-tip events.
    m_view->viewport()->installEventFilter(this);
}

QChart& StatisticsChart::Chart() const
{
    return *m_view->chart();
}

void StatisticsChart::Load()
{
    Guarded([this] {
        const int rows = m_model.rowCount();
        InsertRows(0, rows);
        for (int row = 0; row < rows; ++row)
            ReadRow(row);
        Draw();
    });
}

int StatisticsChart::ScrollTo(int maximum)
{
    // With signals blocked, the changes here do not trigger the valueChanged redraw.
    const QSignalBlocker quiet(m_scroll);
    // This must be read before setMaximum moves the maximum.
    const bool atNewest = m_scroll->value() == m_scroll->maximum();
    m_scroll->setMaximum(maximum);
    if (atNewest)
        m_scroll->setValue(maximum);
    m_scroll->setEnabled(maximum > 0);
    return m_scroll->value();
}

void StatisticsChart::SetCountRange(QValueAxis& axis, qreal highest)
{
    constexpr qreal kMostSteps = 5;
    qreal step = 1;
    // For highest = 37: steps 1, 2 and 5 give 37, 19 and 8 steps, too many; step 10 gives 4, so
    // the axis runs 0 to 40 in ticks of 10. For highest = 0 it runs 0 to 1.
    for (qreal power = 1; std::ceil(highest / step) > kMostSteps; power *= 10)
        for (const qreal factor : {1.0, 2.0, 5.0})
            if (step = power * factor; std::ceil(highest / step) <= kMostSteps)
                break;
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
    axis.setRange(0, step * std::max<qreal>(1, std::ceil(highest / step)));
}

void StatisticsChart::SetValues(QBarSet& bars, const QList<qreal>& values)
{
    // Every old value is removed first, so the set holds exactly the new values.
    bars.remove(0, bars.count());
    bars.append(values);
}

void StatisticsChart::SetBarTip(const QString& text)
{
    m_barTip = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text, m_view->viewport());
}

// The chart's scene answers a resting mouse with the tip of an item, and
// bars have none: without this it would hide the bar's tip.
bool StatisticsChart::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects and other events pass on unchanged; with no bar tip, the scene's usual
    // tool-tip handling applies.
    if (watched != m_view->viewport() || event->type() != QEvent::ToolTip || m_barTip.isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_barTip, m_view->viewport());
    return true;
}

// Rows come in before rows already noted only if the table's order changes;
// the notes move with their rows.
void StatisticsChart::RowsInserted(int first, int last)
{
    Guarded([&] {
        const int count = last - first + 1;
        InsertRows(first, count);
        // Noted rows at or after first shift down by count: with notes {2, 5} and 3 rows inserted
        // at 4, the notes become {2, 8}.
        if (!m_changed.empty() && *m_changed.rbegin() >= first) {
            std::set<int> moved;
            for (int row : m_changed)
                moved.insert(row < first ? row : row + count);
            m_changed.swap(moved);
        }
        // The new rows themselves are noted so that the next refresh reads them.
        RowsChanged(first, last);
    });
}

void StatisticsChart::RowsChanged(int first, int last)
{
    Guarded([&] {
        for (int row = first; row <= last; ++row)
            m_changed.insert(row);
        // A running timer is not restarted, so a redraw comes 100 ms after the first post even
        // while posts keep arriving.
        if (!m_refresh.isActive())
            m_refresh.start();
    });
}

void StatisticsChart::Refresh()
{
    Guarded([this] {
        // The set holds each row once, however often it was posted.
        for (int row : m_changed)
            ReadRow(row);
        m_changed.clear();
        Draw();
    });
}

template <class Step> void StatisticsChart::Guarded(Step step)
{
    try {
        step();
    } catch (const std::exception& e) {
        // Only the first failure is logged; later ones are swallowed without notice.
        if (!m_failureLogged)
            m_model.LogFailure("Диаграмма статистики. \r\nОШИБКА: ", e);
        m_failureLogged = true;
    }
}

} // namespace gui
