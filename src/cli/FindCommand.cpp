/*
 * Opens the payment index of the program folder, runs the query against it and prints the matches
 * as a JSON array or an aligned table, with grep-like statuses. A missing index and an index that
 * cannot be read are both told on err with the command that mends each, and both give status 2.
 */
#include "Commands.h"
#include "PaymentJson.h"
#include "PaymentTable.h"
#include "kz/Error.h"
#include "kz/PathText.h"
#include "payments/PaymentIndex.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

// What was found, or nothing when the index is not there or cannot be read
// (told on `err`).
std::optional<std::vector<payments::FoundPayment>>
FindInIndex(const payments::PaymentQuery& query, const fs::path& programDir, std::ostream& err)
{
    const fs::path indexPath = payments::PaymentIndex::PathIn(programDir);
    std::error_code ec;
    // An error from exists counts as the index being absent, so the message points to index
    // --update rather than --rebuild.
    if (!fs::exists(indexPath, ec)) {
        err << "Индекс платежей не найден: " << kz::ShownPath(indexPath).native()
            << "\nЕго создаёт команда mt102check index --update, затем его ведёт каждый цикл "
               "обработки.\n";
        return std::nullopt;
    }
    try {
        const payments::PaymentIndex index(programDir);
        return index.Find(query);
    } catch (const kz::Error& e) {
        err << "Ошибка: " << e.Text().Utf8()
            << "\nСоздать индекс заново: mt102check index --rebuild\n";
    }
    return std::nullopt;
}

} // namespace

int RunFind(const CliOptions& options, const fs::path& programDir, std::ostream& out,
            std::ostream& err)
{
    const std::optional<std::vector<payments::FoundPayment>> found =
        FindInIndex(options.query, programDir, err);
    if (!found)
        return 2;
    if (options.json)
        PrintPaymentJson(*found, out);
    else if (found->empty())
        out << "Ничего не найдено.\n";
    else
        PrintPaymentTable(*found, programDir, out);
    // With --json an empty result still prints an empty array but keeps status 1.
    return found->empty() ? 1 : 0;
}

} // namespace cli
