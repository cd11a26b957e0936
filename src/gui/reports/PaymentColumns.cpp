/*
 * Turns a found payment into the text of each display column and gives the column titles, so that
 * the grid, the export and the printout share one wording.
 */
#include "PaymentColumns.h"

#include "kz/DateFormat.h"

#include <QStringList>
#include <array>

namespace gui {

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString FullName(const payments::IndexedEntry& entry)
{
    QStringList parts;
    // Empty name parts are skipped, so a missing patronymic leaves no trailing or double space.
    for (const std::string* part : {&entry.surname, &entry.name, &entry.patronymic})
        if (!part->empty())
            parts << Utf8(*part);
    return parts.join(u' ');
}

} // namespace

QString PaymentColumnTitle(int column)
{
    static const std::array<QString, kPaymentColumnCount> kTitles{
        QStringLiteral("Дата приёма"), QStringLiteral("Файл"), QStringLiteral("Статус"),
        QStringLiteral("Отправитель"), QStringLiteral("ИДН"),  QStringLiteral("№ п/п"),
        QStringLiteral("ИИН"),         QStringLiteral("ФИО"),  QStringLiteral("Сумма"),
        QStringLiteral("Период")};
    // std::array::at throws std::out_of_range for a column outside 0 to kPaymentColumnCount - 1.
    return kTitles.at(static_cast<std::size_t>(column));
}

QString PaymentCell(const payments::FoundPayment& payment, int column)
{
    switch (column) {
    case kReceivedColumn:
        return Utf8(kz::FormatDate(payment.received));
    case kFileColumn:
        return Utf8(payment.receivedName);
    case kStatusColumn:
        return payment.accepted ? QStringLiteral("Принят") : QStringLiteral("Отвергнут");
    case kSenderColumn:
        return Utf8(payment.senderName);
    case kSenderIdnColumn:
        return Utf8(payment.senderIdn);
    case kEntryColumn:
        return QString::number(payment.entry.number);
    case kIinColumn:
        return Utf8(payment.entry.iin);
    case kFullNameColumn:
        return FullName(payment.entry);
    case kAmountColumn:
        return WithDecimalComma(payment.entry.amount);
    case kPeriodColumn:
        return Utf8(payment.entry.period);
    // Any other column number gives empty text.
    default:
        return {};
    }
}

QString WithDecimalComma(std::string_view amount)
{
    // Every point is replaced, not only the first one.
    return QString::fromUtf8(amount.data(), static_cast<qsizetype>(amount.size()))
        .replace(u'.', u',');
}

} // namespace gui
