/*
 * Checks the text that cli::PrintPaymentTable prints for found payments: one row per FoundPayment,
 * paths under the given program folder shown relative to it, and a closing line with the row count
 * and the total of the amounts.
 */
#include "PaymentTable.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Every row gets the receipt date 05.11.2026 and the same sender IDN; the accepted flag also picks
// the sender name, so the status and sender columns change together.
payments::FoundPayment Found(const char* path, bool accepted, payments::IndexedEntry entry)
{
    payments::FoundPayment found;
    found.path = path;
    found.received = kz::Date{std::chrono::year{2026}, std::chrono::month{11}, std::chrono::day{5}};
    found.accepted = accepted;
    found.senderName = accepted ? "ТОО \"Дала\"" : "АО «Банк»";
    found.senderIdn = "123456789012";
    found.entry = std::move(entry);
    return found;
}

// Columns line up by characters (Kazakh letters are two bytes, as Cyrillic),
// a file outside the program folder keeps its whole path, an unreadable
// amount stays empty and out of the total.
TEST(PaymentTable, AlignsByCharactersAndTotalsTheAmounts)
{
    // 8500.00 + 1500.5 = 10000.50. The third row's empty amount is left out of the total but still
    // counted among the 3 records, and an empty middle name leaves the name column as "Ли Ан".
    const std::vector<payments::FoundPayment> found = {
        Found("/srv/mt102/Out/pay.txt", true,
              {7, "870101300123", "Әбенов", "Қайрат", "", "01.01.1987", "8500.00", "112026"}),
        Found("/srv/mt102/Out/pay.txt", true,
              {12, "870101300124", "Ли", "Ан", "Ким", "02.01.1987", "1500.5", "112026"}),
        Found("/mnt/bank/Error/bad.txt", false,
              {3, "870101300125", "Ли", "Ан", "", "", "", "102026"}),
    };
    std::ostringstream out;
    // The program folder ends in a slash; the first two paths lie under it and print as
    // Out/pay.txt.
    cli::PrintPaymentTable(found, "/srv/mt102/", out);
    EXPECT_EQ(
        out.str(),
        "Дата приёма  Файл                     Статус     Отправитель  ИДН           № п/п  "
        "ИИН           ФИО              Сумма  Период\n"
        "-----------  -----------------------  ---------  -----------  ------------  -----  "
        "------------  -------------  -------  ------\n"
        "05.11.2026   Out/pay.txt              Принят     ТОО \"Дала\"   123456789012      7  "
        "870101300123  Әбенов Қайрат  8500.00  112026\n"
        "05.11.2026   Out/pay.txt              Принят     ТОО \"Дала\"   123456789012     12  "
        "870101300124  Ли Ан Ким       1500.5  112026\n"
        "05.11.2026   /mnt/bank/Error/bad.txt  Отвергнут  АО «Банк»    123456789012      3  "
        "870101300125  Ли Ан                   102026\n"
        "Найдено записей: 3, сумма 10000.50\n");
}

} // namespace
