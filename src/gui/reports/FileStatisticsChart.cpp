/*
 * Charts the files received, accepted and rejected per day from the statistics table, one window
 * of days at a time. ClearRows, InsertRows and ReadRow keep m_totals in step with the model's
 * rows. Draw takes the window's first day from the scroll position and hands that range to
 * DrawDays, which fills the two stacked bar sets, the received line and the day labels.
 * m_firstShown is kept so that a hovered bar, counted from the left edge, can be mapped back to
 * its day in the totals.
 */
#include "FileStatisticsChart.h"

#include "ChartText.h"
#include "DbfTableModel.h"
#include "data/TableLayouts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace gui {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

} // namespace

FileStatisticsChart::FileStatisticsChart(DbfTableModel& statisticModel, QWidget* parent)
    : StatisticsChart(statisticModel, parent), m_accepted(new QBarSet(QStringLiteral("Принято"))),
      m_rejected(new QBarSet(QStringLiteral("Ошибочных"))), m_received(new QLineSeries),
      m_dayAxis(new QBarCategoryAxis), m_countAxis(new QValueAxis)
{
    // The received line is added after the bars and shares both axes with them, so its points sit
    // over the matching bars.
    QAbstractSeries* bars = NewDayBars();
    m_received->setName(QStringLiteral("Поступило"));
    m_received->setColor(QColor(Qt::darkBlue));
    m_received->setPointsVisible(true);
    Chart().addSeries(bars);
    Chart().addSeries(m_received); // drawn over the bars
    AttachAxes({bars, m_received});
    Chart().legend()->setAlignment(Qt::AlignTop);
    connect(m_accepted, &QBarSet::hovered, this, &FileStatisticsChart::ShowDayTip);
    connect(m_rejected, &QBarSet::hovered, this, &FileStatisticsChart::ShowDayTip);
    Load();
}

QAbstractSeries* FileStatisticsChart::NewDayBars()
{
    m_accepted->setColor(QColor(0x3c, 0xa0, 0x5a));
    m_rejected->setColor(QColor(0xd0, 0x40, 0x30));
    auto* bars = new QStackedBarSeries;
    bars->append(m_accepted);
    bars->append(m_rejected);
    return bars;
}

void FileStatisticsChart::AttachAxes(std::initializer_list<QAbstractSeries*> series)
{
    m_dayAxis->setTitleText(QStringLiteral("День"));
    m_dayAxis->setLabelsAngle(-90);
    m_dayAxis->setTruncateLabels(false); // rotated, a day's label needs only its height
    QFont small = m_dayAxis->labelsFont();
    // Shrinks the day labels to three quarters of the axis font's size.
    small.setPointSizeF(small.pointSizeF() * 0.75);
    m_dayAxis->setLabelsFont(small);
    m_countAxis->setTitleText(QStringLiteral("Файлов"));
    m_countAxis->setLabelFormat(QStringLiteral("%d"));
    Chart().addAxis(m_dayAxis, Qt::AlignBottom);
    Chart().addAxis(m_countAxis, Qt::AlignLeft);
    for (QAbstractSeries* one : series) {
        one->attachAxis(m_dayAxis);
        one->attachAxis(m_countAxis);
    }
}

void FileStatisticsChart::InsertRows(int row, int count)
{
    m_totals.InsertRows(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
}

// A row without a date belongs to no day.
void FileStatisticsChart::ReadRow(int row)
{
    namespace f = data::statist;
    std::optional<data::FileDay> counted;
    // counted stays empty when the record has no date or cannot be read.
    Model().ReadRow(row, [&counted](const data::DbfTable& table) {
        const kz::Date date = table.AsDate(f::kDate);
        if (date != kz::kEmptyDate)
            counted = data::FileDay{date, table.AsInteger(f::kIn), table.AsInteger(f::kOut),
                                    table.AsInteger(f::kErr)};
    });
    m_totals.SetRow(static_cast<std::size_t>(row), counted);
}

void FileStatisticsChart::Draw()
{
    // For example, with 50 days and kDaysShown at 31, the scroll range is 0 to 19. Position 19
    // shows days 19 to 49, the newest, and position 0 shows days 0 to 30.
    const std::size_t count = m_totals.DayCount();
    const std::size_t shown = static_cast<std::size_t>(kDaysShown);
    m_firstShown =
        static_cast<std::size_t>(ScrollTo(static_cast<int>(count > shown ? count - shown : 0)));
    const std::size_t end = std::min(count, m_firstShown + shown);
    // An empty table gives first == end == 0. DrawDays is still called, so that it clears the
    // labels, bars and line with empty lists.
    if (m_firstShown == end) {
        Chart().setTitle(QStringLiteral("Файлы по дням: нет данных"));
        DrawDays(m_firstShown, end, false);
        return;
    }
    const kz::Date first = m_totals.Day(m_firstShown).date;
    const kz::Date last = m_totals.Day(end - 1).date;
    Chart().setTitle(PeriodTitle(QStringLiteral("Файлы"), first, last));
    // A day and month shown twice would make two bars one: only days more
    // than a year apart can, and then the labels carry the year.
    DrawDays(m_firstShown, end, sys_days(last) - sys_days(first) >= days(365));
}

void FileStatisticsChart::DrawDays(std::size_t first, std::size_t end, bool withYear)
{
    QStringList labels;
    QList<qreal> accepted;
    QList<qreal> rejected;
    QList<QPointF> received;
    qreal highest = 1;
    for (std::size_t i = first; i < end; ++i) {
        const data::FileDay& day = m_totals.Day(i);
        labels << DayLabel(day.date, withYear);
        accepted << static_cast<qreal>(day.out);
        rejected << static_cast<qreal>(day.err);
        // The line's x is the index within the window, starting at 0, which matches the category
        // position of the bar for the same day.
        received << QPointF(static_cast<qreal>(i - first), static_cast<qreal>(day.in));
        // The range must cover both the received line and the stacked height accepted + rejected,
        // so neither is cut off at the top.
        highest =
            std::max({highest, static_cast<qreal>(day.in), static_cast<qreal>(day.out + day.err)});
    }
    m_dayAxis->setCategories(labels);
    SetValues(*m_accepted, accepted);
    SetValues(*m_rejected, rejected);
    m_received->replace(received);
    SetCountRange(*m_countAxis, highest);
}

void FileStatisticsChart::ShowDayTip(bool shown, int index)
{
    // The bar index counts from the chart's left edge, so m_firstShown turns it into a day of the
    // totals.
    const std::size_t day = m_firstShown + static_cast<std::size_t>(index);
    if (!shown || index < 0 || day >= m_totals.DayCount()) {
        SetBarTip({});
        return;
    }
    const data::FileDay& counts = m_totals.Day(day);
    // The tip spells out all three counts for the day, including the received count that the line
    // shows.
    SetBarTip(QStringLiteral("%1: поступило %2, принято %3, ошибочных %4")
                  .arg(DayText(counts.date))
                  .arg(counts.in)
                  .arg(counts.out)
                  .arg(counts.err));
}

} // namespace gui
