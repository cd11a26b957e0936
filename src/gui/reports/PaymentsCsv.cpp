/*
 * Writes found payments as semicolon-separated CSV text. Each cell goes through PaymentCell, so
 * the export reads like the grid, and CsvField then guards digit-only identifiers and the special
 * characters before each line is encoded.
 */
#include "PaymentsCsv.h"

#include "PaymentColumns.h"
#include "kz/Cp1251Text.h"

#include <QStringList>
#include <algorithm>

namespace gui {

namespace {

bool KeptAsTyped(int column)
{
    return column == kSenderIdnColumn || column == kIinColumn || column == kPeriodColumn;
}

bool AllDigits(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString CsvField(QString text, int column)
{
    // For example, IIN "012345678901" becomes ="012345678901". Text with any non-digit, or empty
    // text, is left as it is.
    if (KeptAsTyped(column) && AllDigits(text))
        text = QStringLiteral("=\"") + text + u'"';
    const bool quote =
        text.contains(u';') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!quote)
        return text;
    // Embedded quotes are doubled. The formula's own quotes force this too: ="022026" is written
    // as "=""022026""".
    return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

std::string CsvLine(const QStringList& fields)
{
    // The joined fields are taken as UTF-8 and converted by kz::Kz1048 into the file's bytes.
    return kz::Kz1048(fields.join(u';').toStdString()) + "\r\n";
}

} // namespace

std::string PaymentsCsv(const std::vector<payments::FoundPayment>& rows)
{
    QStringList header;
    for (int column = 0; column < kPaymentColumnCount; ++column)
        header << PaymentColumnTitle(column);
    std::string csv = CsvLine(header);
    for (const payments::FoundPayment& row : rows) {
        QStringList fields;
        for (int column = 0; column < kPaymentColumnCount; ++column)
            fields << CsvField(PaymentCell(row, column), column);
        csv += CsvLine(fields);
    }
    return csv;
}

} // namespace gui
