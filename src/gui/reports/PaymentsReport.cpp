/*
 * Lays out found payments as a fixed-width text table. ColumnWidths first measures every title and
 * cell and caps the name columns, Line then pads or cuts each cell to that width, and
 * PaymentsReportText stacks the title line, a dashed ruler, the rows, a second ruler and the
 * summary.
 */
#include "PaymentsReport.h"

#include "PaymentColumns.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>

namespace gui {

namespace {

using Widths = std::array<qsizetype, kPaymentColumnCount>;

// Names may be long: cut, they keep a row on one line of a sheet across.
qsizetype WidestOf(int column, qsizetype width)
{
    // For example, a sender column whose longest cell is 40 characters gets 24; a column of at
    // most 24 keeps its own width.
    switch (column) {
    case kFileColumn:
    case kSenderColumn:
        return std::min<qsizetype>(width, 24);
    case kFullNameColumn:
        return std::min<qsizetype>(width, 30);
    default:
        return width;
    }
}

Widths ColumnWidths(const std::vector<payments::FoundPayment>& rows)
{
    Widths widths{};
    for (int column = 0; column < kPaymentColumnCount; ++column) {
        // The title sets the least width, so an empty list still gives columns as wide as their
        // titles.
        qsizetype width = PaymentColumnTitle(column).size();
        for (const payments::FoundPayment& row : rows)
            width = std::max(width, PaymentCell(row, column).size());
        widths[static_cast<std::size_t>(column)] = WidestOf(column, width);
    }
    return widths;
}

QString Line(const Widths& widths, const std::function<QString(int)>& cell)
{
    QStringList cells;
    for (int column = 0; column < kPaymentColumnCount; ++column) {
        const qsizetype width = widths[static_cast<std::size_t>(column)];
        // Cells longer than a capped width are cut to it here, not wrapped.
        const QString text = cell(column).left(width);
        // Amounts are right-aligned so their digits line up; every other column is left-aligned.
        cells << (column == kAmountColumn ? text.rightJustified(width) : text.leftJustified(width));
    }
    // Cells are joined by single spaces, and the padding at the end of the line is dropped.
    return cells.join(u' ').trimmed() + u'\n';
}

} // namespace

QString PaymentsReportText(const std::vector<payments::FoundPayment>& rows, const QString& summary)
{
    const Widths widths = ColumnWidths(rows);
    QString text = Line(widths, PaymentColumnTitle);
    // The ruler spans every width plus one separating space per gap; for widths 5, 10 and 7 it is
    // 22 + 2 = 24 dashes.
    qsizetype ruler = kPaymentColumnCount - 1;
    for (const qsizetype width : widths)
        ruler += width;
    text += QString(ruler, u'-') + u'\n';
    for (const payments::FoundPayment& row : rows)
        text += Line(widths, [&row](int column) { return PaymentCell(row, column); });
    text += QString(ruler, u'-') + u'\n';
    return text + summary + u'\n';
}

} // namespace gui
