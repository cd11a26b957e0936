/*
 * Builds the find table: a title row plus one row of strings per found entry, with widths measured
 * in UTF-8 characters over all rows. It prints the titles, a dash rule, the rows and a closing
 * line with the count and the total of the amounts. Columns are joined by two spaces; the number
 * and amount columns are right-aligned.
 */
#include "PaymentTable.h"

#include "kz/Cp1251Text.h"
#include "kz/DateFormat.h"
#include "kz/DecimalTotal.h"
#include "kz/PathText.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace cli {

namespace {

struct Column {
    std::string_view title;
    bool alignRight;
};

constexpr std::array kColumns = {
    Column{"Дата приёма", false}, Column{"Файл", false}, Column{"Статус", false},
    Column{"Отправитель", false}, Column{"ИДН", false},  Column{"№ п/п", true},
    Column{"ИИН", false},         Column{"ФИО", false},  Column{"Сумма", true},
    Column{"Период", false},
};

using Row = std::array<std::string, kColumns.size()>;
using Widths = std::array<std::size_t, kColumns.size()>;

// The file's path within the program folder; the whole path when it lies elsewhere.
std::string ShownFile(const fs::path& file, const fs::path& programDir)
{
    // Example: /p/Out/a.txt under /p gives Out/a.txt; /q/a.txt gives ../q/a.txt, and its leading
    // .. makes the whole path shown instead.
    const fs::path relative = file.lexically_proximate(programDir);
    const bool inside = !relative.empty() && *relative.begin() != "..";
    return kz::ShownPath(inside ? relative : file).native();
}

std::string FullName(const payments::IndexedEntry& entry)
{
    std::string name;
    // Empty parts are skipped, so a surname and name without a patronymic give two words with one
    // space and no trailing space.
    for (const std::string* part : {&entry.surname, &entry.name, &entry.patronymic})
        if (!part->empty())
            name += (name.empty() ? "" : " ") + *part;
    return name;
}

Row RowOf(const payments::FoundPayment& found, const fs::path& programDir)
{
    return {kz::FormatDate(found.received),
            ShownFile(found.path, programDir),
            found.accepted ? "Принят" : "Отвергнут",
            found.senderName,
            found.senderIdn,
            std::to_string(found.entry.number),
            found.entry.iin,
            FullName(found.entry),
            found.entry.amount,
            found.entry.period};
}

void PrintRow(const Row& row, const Widths& widths, std::ostream& out)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The padding is never negative: each width is the largest character count over all rows,
        // this row included.
        const std::string padding(widths[i] - kz::Utf8CharacterCount(row[i]), ' ');
        line +=
            (i == 0 ? "" : "  ") + (kColumns[i].alignRight ? padding + row[i] : row[i] + padding);
    }
    // Trims the padding of the last columns, so no line ends in spaces.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
}

Row Titles()
{
    Row titles;
    std::transform(kColumns.begin(), kColumns.end(), titles.begin(),
                   [](const Column& column) { return std::string(column.title); });
    return titles;
}

Widths WidthsOf(const std::vector<Row>& rows)
{
    Widths widths{};
    for (const Row& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], kz::Utf8CharacterCount(row[i]));
    return widths;
}

} // namespace

void PrintPaymentTable(const std::vector<payments::FoundPayment>& found, const fs::path& programDir,
                       std::ostream& out)
{
    // The folder is made absolute and normal first, since lexically_proximate compares paths only
    // by their spelling.
    const fs::path folder = fs::absolute(programDir).lexically_normal();
    std::vector<Row> rows{Titles()};
    rows.reserve(found.size() + 1);
    kz::DecimalTotal total;
    for (const payments::FoundPayment& payment : found) {
        rows.push_back(RowOf(payment, folder));
        // Each amount string is added to the total exactly as it is shown in its row.
        total.Add(payment.entry.amount);
    }
    const Widths widths = WidthsOf(rows);
    Row rule;
    // The rule row is dashes as wide as each column and is printed through PrintRow like any other
    // row.
    std::transform(widths.begin(), widths.end(), rule.begin(),
                   [](std::size_t width) { return std::string(width, '-'); });
    PrintRow(rows.front(), widths, out);
    PrintRow(rule, widths, out);
    for (auto row = rows.begin() + 1; row != rows.end(); ++row)
        PrintRow(*row, widths, out);
    out << "Найдено записей: " << found.size() << ", сумма " << total.Text() << '\n';
}

} // namespace cli
