#include "PaymentSearch.h"

#include "DayNumber.h"
#include "DecimalText.h"
#include "PackedEntries.h"
#include "SurnameParts.h"
#include "kz/CaseFold.h"

#include <filesystem>

namespace payments {
namespace {

// The query as it is compared: folded, and the amount in the index's form.
struct Wanted {
    explicit Wanted(const PaymentQuery& query)
        : iin(query.iin), surname(kz::UpperUtf8(query.surname)), sender(query.sender),
          senderFolded(kz::UpperUtf8(query.sender)), period(query.period),
          amount(query.amount.empty() ? std::string() : DecimalText(query.amount)),
          amountGiven(!query.amount.empty())
    {
    }

    std::string iin;
    std::string surname;
    std::string sender;
    std::string senderFolded;
    std::string period;
    std::string amount;
    bool amountGiven;
};

// Parameters: 1 IIN, 2 and 3 the bounds of the folded surnames, 4 the
// sender, 5 it folded, 6 and 7 the first and last day.
std::string SearchSql(const PaymentQuery& query)
{
    std::string sql = "SELECT f.path, f.report, f.received_name, f.received, f.accepted, "
                      "f.sender_name, f.sender_idn, f.payment_number, e.packed "
                      "FROM files f JOIN entries e ON e.file = f.id WHERE 1";
    if (!query.iin.empty())
        sql += " AND f.id IN (SELECT file FROM by_iin WHERE iin = ?1)";
    if (!query.surname.empty())
        sql += " AND f.id IN (SELECT file FROM by_surname WHERE surname >= ?2 AND surname < ?3)";
    if (!query.sender.empty())
        sql += " AND (f.sender_idn = ?4 OR instr(f.sender_folded, ?5) > 0)";
    if (query.receivedFrom)
        sql += " AND f.received >= ?6";
    if (query.receivedTo)
        sql += " AND f.received <= ?7";
    return sql + " ORDER BY f.received, f.path";
}

void BindQuery(SqliteStatement& statement, const PaymentQuery& query, const Wanted& wanted,
               const std::string& surnameEnd)
{
    if (!query.iin.empty())
        statement.BindBlob(1, wanted.iin);
    if (!query.surname.empty())
        statement.BindBlob(2, wanted.surname).BindBlob(3, surnameEnd);
    if (!query.sender.empty())
        statement.BindText(4, wanted.sender).BindText(5, wanted.senderFolded);
    if (query.receivedFrom)
        statement.Bind(6, DayNumber(*query.receivedFrom));
    if (query.receivedTo)
        statement.Bind(7, DayNumber(*query.receivedTo));
}

// Whether the folded form of `text` begins with `folded`; folding keeps the
// length of every character, so only as many bytes are folded.
bool BeginsFolded(std::string_view text, std::string_view folded)
{
    return text.size() >= folded.size() && kz::UpperUtf8(text.substr(0, folded.size())) == folded;
}

bool SurnameBegins(std::string_view surname, std::string_view folded)
{
    bool begins = false;
    ForEachSurnamePart(
        surname, [&](std::string_view part) { begins = begins || BeginsFolded(part, folded); });
    return begins;
}

bool Matches(const EntryView& entry, const Wanted& wanted)
{
    return (wanted.iin.empty() || entry.iin == wanted.iin) &&
           (wanted.surname.empty() || SurnameBegins(entry.surname, wanted.surname)) &&
           (wanted.period.empty() || entry.period == wanted.period) &&
           (!wanted.amountGiven || (!wanted.amount.empty() && entry.amount == wanted.amount));
}

FoundPayment FileOfRow(const SqliteStatement& row)
{
    FoundPayment file;
    file.path = std::string(row.Bytes(0));
    file.reportPath = std::string(row.Bytes(1));
    file.receivedName = row.Bytes(2);
    file.received = DateOfDay(row.Integer(3));
    file.accepted = row.Integer(4) != 0;
    file.senderName = row.Bytes(5);
    file.senderIdn = row.Bytes(6);
    file.paymentNumber = row.Bytes(7);
    return file;
}

bool StillThere(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::vector<FoundPayment> FindPayments(SqliteConnection& db, const PaymentQuery& query)
{
    const Wanted wanted(query);
    // No folded surname holds the byte FF, which UTF-8 never uses.
    const std::string surnameEnd = wanted.surname + '\xFF';
    SqliteStatement statement(db, SearchSql(query));
    BindQuery(statement, query, wanted, surnameEnd);
    std::vector<FoundPayment> found;
    while (statement.Step()) {
        PackedEntryReader entries(statement.Bytes(8));
        std::size_t firstOfFile = found.size();
        for (EntryView entry; entries.Next(entry);) {
            if (!Matches(entry, wanted))
                continue;
            if (found.size() == firstOfFile)
                found.push_back(FileOfRow(statement));
            else
                found.push_back(found[firstOfFile]);
            found.back().entry = entry.ToEntry();
        }
        if (found.size() > firstOfFile && !StillThere(found[firstOfFile].path))
            found.resize(firstOfFile);
    }
    return found;
}

} // namespace payments
