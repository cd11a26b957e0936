/*
 * Draws the most frequently counted error codes of the error log as horizontal bars. ClearRows,
 * InsertRows and ReadRow keep m_totals in step with the model's rows, each record read through the
 * model's ReadRow. Draw then chooses a period from the scroll position, takes the top codes for
 * that period and fills the bar set and the code axis. m_shown keeps the drawn codes in bar order,
 * so the hover tip can map a bar index back to its code and name.
 */
#include "ErrorStatisticsChart.h"

#include "ChartText.h"
#include "DbfTableModel.h"
#include "data/TableLayouts.h"
#include "dialogs/QtText.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>

namespace gui {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Room to the right of the longest bar for its count.
constexpr qreal kLabelRoom = 1.15;

} // namespace

ErrorStatisticsChart::ErrorStatisticsChart(DbfTableModel& errorLogModel, QWidget* parent)
    : StatisticsChart(errorLogModel, parent), m_counts(new QBarSet(QStringLiteral("Количество"))),
      m_codeAxis(new QBarCategoryAxis), m_countAxis(new QValueAxis)
{
    // The series and both axes are built and attached before Load, so Draw has somewhere to put
    // the counts.
    QAbstractBarSeries* bars = NewCountBars();
    Chart().addSeries(bars);
    AttachAxes(*bars);
    Chart().legend()->hide();
    connect(m_counts, &QBarSet::hovered, this, &ErrorStatisticsChart::ShowNameTip);
    Load();
}

// Each bar is labelled with its count just beyond its end.
QAbstractBarSeries* ErrorStatisticsChart::NewCountBars()
{
    m_counts->setColor(QColor(0xd0, 0x40, 0x30));
    m_counts->setLabelColor(QColor(Qt::black));
    auto* bars = new QHorizontalBarSeries;
    bars->append(m_counts);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsFormat(QStringLiteral("@value"));
    return bars;
}

void ErrorStatisticsChart::AttachAxes(QAbstractBarSeries& bars)
{
    m_codeAxis->setTitleText(QStringLiteral("Код ошибки"));
    m_codeAxis->setTruncateLabels(false);
    m_countAxis->setTitleText(QStringLiteral("Количество"));
    m_countAxis->setLabelFormat(QStringLiteral("%d"));
    Chart().addAxis(m_codeAxis, Qt::AlignLeft);
    Chart().addAxis(m_countAxis, Qt::AlignBottom);
    bars.attachAxis(m_codeAxis);
    bars.attachAxis(m_countAxis);
}

void ErrorStatisticsChart::InsertRows(int row, int count)
{
    m_totals.InsertRows(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
}

// A row without a date belongs to no day.
void ErrorStatisticsChart::ReadRow(int row)
{
    namespace f = data::errlog;
    std::optional<data::ErrorRow> counted;
    // counted stays empty when the record has no date or cannot be read, and the row is then
    // stored as counting toward no day.
    Model().ReadRow(row, [&counted](const data::DbfTable& table) {
        const kz::Date date = table.AsDate(f::kDate);
        if (date != kz::kEmptyDate)
            counted = data::ErrorRow{date, table.AsString(f::kErrCode), table.AsString(f::kName),
                                     table.AsInteger(f::kErrCount)};
    });
    m_totals.SetRow(static_cast<std::size_t>(row), std::move(counted));
}

bool ErrorStatisticsChart::ChoosePeriod()
{
    const std::optional<kz::Date> oldest = m_totals.FirstDay();
    const std::optional<kz::Date> newest = m_totals.LastDay();
    if (!oldest || !newest) {
        ScrollTo(0);
        Chart().setTitle(QStringLiteral("Самые частые ошибки: нет данных"));
        return false;
    }
    // span is the number of days from the oldest to the newest day. For example, 1 March to 10
    // April gives 40; with kDaysShown at 31, hidden is 10.
    const int span = static_cast<int>((sys_days(*newest) - sys_days(*oldest)).count());
    const int hidden = std::max(0, span - (kDaysShown - 1));
    // The scroll bar runs from 0 to hidden. At position hidden the period ends on the newest day;
    // at position 0 it ends hidden days earlier (31 March in the example), so the period starts on
    // the oldest day (1 March).
    const kz::Date last = sys_days(*newest) - days(hidden - ScrollTo(hidden));
    const kz::Date first = sys_days(last) - days(kDaysShown - 1);
    m_totals.SetPeriod(first, last);
    Chart().setTitle(PeriodTitle(QStringLiteral("Самые частые ошибки"), first, last));
    return true;
}

void ErrorStatisticsChart::Draw()
{
    m_shown.clear();
    if (ChoosePeriod())
        m_shown = m_totals.Top(kCodesShown);
    // A horizontal bar chart's category axis puts its first category at the bottom, so the list is
    // turned around.
    std::reverse(m_shown.begin(), m_shown.end()); // the most frequent on top
    QStringList codes;
    QList<qreal> counts;
    // Starts at 1 so that an empty period still gives the count axis a non-zero range.
    qreal highest = 1;
    for (const data::CodeCount& code : m_shown) {
        codes << FromCp1251(code.code);
        counts << static_cast<qreal>(code.count);
        highest = std::max(highest, static_cast<qreal>(code.count));
    }
    m_codeAxis->setCategories(codes);
    SetValues(*m_counts, counts);
    // Widens the range by 15%, for example 40 becomes 46, so the longest bar's count label fits
    // outside its end.
    SetCountRange(*m_countAxis, highest * kLabelRoom);
}

void ErrorStatisticsChart::ShowNameTip(bool shown, int index)
{
    // Leaving a bar, or an index with no drawn code, clears the tip.
    if (!shown || index < 0 || static_cast<std::size_t>(index) >= m_shown.size()) {
        SetBarTip({});
        return;
    }
    const data::CodeCount& code = m_shown[static_cast<std::size_t>(index)];
    // A code whose name is empty shows the code itself.
    SetBarTip(FromCp1251(code.name.empty() ? code.code : code.name));
}

} // namespace gui
