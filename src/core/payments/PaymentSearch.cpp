/*
 * Answers a PaymentQuery from the index. With an IIN or a surname it takes candidate file ids from
 * KeyRuns; otherwise it scans files in SQL by received day. Each row goes through Collect, which
 * checks the file's fields, reads its packed entries with PackedEntryReader and keeps the entries
 * that match, each with a copy of the file's details. The look-up only narrows the files: every
 * field is compared again on each entry against Wanted, the query folded once. Files gone from
 * disk are dropped, and the results are sorted by received day and path.
 */
#include "PaymentSearch.h"

#include "DayNumber.h"
#include "DecimalText.h"
#include "PackedEntries.h"
#include "SurnameParts.h"
#include "kz/CaseFold.h"

#include <algorithm>
#include <filesystem>

namespace payments {
namespace {

// The query as it is compared: folded, and the amount in the index's form.
struct Wanted {
    // A missing date becomes the widest day, so that bound always passes; a given amount is put in
    // the index's form by DecimalText.
    explicit Wanted(const PaymentQuery& query)
        : iin(query.iin), surname(kz::UpperUtf8(query.surname)), sender(query.sender),
          senderFolded(kz::UpperUtf8(query.sender)), period(query.period),
          amount(query.amount.empty() ? std::string() : DecimalText(query.amount)),
          amountGiven(!query.amount.empty()),
          from(query.receivedFrom ? DayNumber(*query.receivedFrom) : INT64_MIN),
          to(query.receivedTo ? DayNumber(*query.receivedTo) : INT64_MAX)
    {
    }

    std::string iin;
    std::string surname;
    std::string sender;
    std::string senderFolded;
    std::string period;
    std::string amount;
    // Kept apart from amount: a given amount whose DecimalText is empty then matches no entry
    // rather than every one.
    bool amountGiven;
    std::int64_t from;
    std::int64_t to;
};

// Columns: 0 path, 1 report, 2 received name, 3 received, 4 accepted,
// 5 sender's name, 6 sender's IDN, 7 payment number, 8 sender folded, 9 entries.
constexpr std::string_view kFileColumns =
    "SELECT f.path, f.report, f.received_name, f.received, f.accepted, f.sender_name, "
    "f.sender_idn, f.payment_number, f.sender_folded, e.packed "
    "FROM files f JOIN entries e ON e.file = f.id";

// Whether the folded form of `text` begins with `folded`; folding keeps the
// length of every character, so only as many bytes are folded.
bool BeginsFolded(std::string_view text, std::string_view folded)
{
    // Example: a folded query of two Cyrillic letters is 4 bytes of UTF-8, so only the first 4
    // bytes of the part are folded and compared.
    return text.size() >= folded.size() && kz::UpperUtf8(text.substr(0, folded.size())) == folded;
}

bool SurnameBegins(std::string_view surname, std::string_view folded)
{
    bool begins = false;
    // A surname matches when any of its parts begins with the wanted text.
    ForEachSurnamePart(
        surname, [&](std::string_view part) { begins = begins || BeginsFolded(part, folded); });
    return begins;
}

bool EntryMatches(const EntryView& entry, const Wanted& wanted)
{
    return (wanted.iin.empty() || entry.iin == wanted.iin) &&
           (wanted.surname.empty() || SurnameBegins(entry.surname, wanted.surname)) &&
           (wanted.period.empty() || entry.period == wanted.period) &&
           (!wanted.amountGiven || (!wanted.amount.empty() && entry.amount == wanted.amount));
}

bool FileMatches(const SqliteStatement& row, const Wanted& wanted)
{
    const std::int64_t received = row.Integer(3);
    // The sender matches its IDN exactly, or any stretch of the folded name.
    return received >= wanted.from && received <= wanted.to &&
           (wanted.sender.empty() || row.Bytes(6) == wanted.sender ||
            row.Bytes(8).find(wanted.senderFolded) != std::string_view::npos);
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

// Adds the entries of the file in `row` that match.
void Collect(const SqliteStatement& row, const Wanted& wanted, std::vector<FoundPayment>& found)
{
    if (!FileMatches(row, wanted))
        return;
    const std::size_t firstOfFile = found.size();
    PackedEntryReader entries(row.Bytes(9));
    for (EntryView entry; entries.Next(entry);) {
        if (!EntryMatches(entry, wanted))
            continue;
        // The first match builds the file's details from the row; later matches copy that result,
        // so a file with no matching entry adds nothing.
        if (found.size() == firstOfFile)
            found.push_back(FileOfRow(row));
        else
            found.push_back(found[firstOfFile]);
        found.back().entry = entry.ToEntry();
    }
    // The disk is checked only for files that matched, and a file no longer there takes back every
    // result it added.
    if (found.size() > firstOfFile && !StillThere(found[firstOfFile].path))
        found.resize(firstOfFile);
}

// The files the look-up gives for an IIN, else for a surname's beginning.
std::vector<std::uint32_t> LookedUp(KeyRuns& keys, const PaymentQuery& query)
{
    if (!query.iin.empty()) {
        // An IIN is looked up whole, so the key is both ends of the range.
        const SearchKey key = IinKey(query.iin);
        return keys.Files(KeyKind::Iin, key, key);
    }
    std::size_t length = 0;
    const SearchKey from = SurnameKey(query.surname, &length);
    SearchKey to = from;
    // Bytes after the surname's length become 0xFF, so the range from..to covers every key that
    // begins with the surname's bytes.
    std::fill(to.begin() + std::ptrdiff_t(length), to.end(), 0xFF);
    return keys.Files(KeyKind::Surname, from, to);
}

void CollectLookedUp(SqliteConnection& db, KeyRuns& keys, const PaymentQuery& query,
                     const Wanted& wanted, std::vector<FoundPayment>& found)
{
    // One statement serves every id: bound, stepped and reset each time.
    SqliteStatement file(db, std::string(kFileColumns) + " WHERE f.id = ?1");
    for (const std::uint32_t id : LookedUp(keys, query)) {
        file.Bind(1, id);
        // An id whose file was forgotten finds no row and is skipped.
        if (file.Step())
            Collect(file, wanted, found);
        file.Reset();
    }
}

void CollectAll(SqliteConnection& db, const Wanted& wanted, std::vector<FoundPayment>& found)
{
    SqliteStatement files(db, std::string(kFileColumns) +
                                  " WHERE f.received BETWEEN ?1 AND ?2 ORDER BY f.received");
    files.Bind(1, wanted.from).Bind(2, wanted.to);
    while (files.Step())
        Collect(files, wanted, found);
}

} // namespace

std::vector<FoundPayment> FindPayments(SqliteConnection& db, KeyRuns& keys,
                                       const PaymentQuery& query)
{
    const Wanted wanted(query);
    std::vector<FoundPayment> found;
    // Without an IIN or a surname there is no key to look up, so every file in the day range is
    // read.
    if (query.iin.empty() && query.surname.empty())
        CollectAll(db, wanted, found);
    else
        CollectLookedUp(db, keys, query, wanted, found);
    // Stable: the entries of a file stay in their order.
    std::stable_sort(found.begin(), found.end(), [](const FoundPayment& a, const FoundPayment& b) {
        // The path breaks ties between files received on the same day.
        return std::tie(a.received, a.path) < std::tie(b.received, b.path);
    });
    return found;
}

} // namespace payments
