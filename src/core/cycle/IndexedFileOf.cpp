/*
 * Turns a file the reader has checked into the record the payment index keeps: the verdict, the
 * error count, the trimmed header values and one entry per list of the parsed message. Names and
 * the payment number are decoded to UTF-8 by a decoder chosen once from the file's code page.
 * EntryKeys resolves the message's field keys once, and EntryBuilder reuses them for every entry's
 * list. An entry that lacks its own period takes the header's.
 */
#include "IndexedFileOf.h"

#include "kz/Cp1251Text.h"
#include "kz/TextHelpers.h"
#include "payments/DecimalText.h"

namespace cycle {
namespace {

using Decode = std::string (*)(std::string_view);

// The amount after `skipped` leading characters (date, currency).
std::string AmountAfter(std::string_view value, std::size_t skipped)
{
    // A value no longer than `skipped` gives empty text, so a 9-character ":32A:" value yields an
    // empty total rather than DecimalText of nothing.
    return value.size() > skipped ? payments::DecimalText(value.substr(skipped)) : std::string();
}

// The keys of the list fields kept, found once per file.
struct EntryKeys {
    // The keys come from the message once and serve the lookups of every entry.
    explicit EntryKeys(const swift::ParsedMessage& message)
        : number(message.Key(":21:")), amount(message.Key(":32B:")), iin(message.Key(":70:/IDN/")),
          surname(message.Key(":70:/FM/")), name(message.Key(":70:/NM/")),
          patronymic(message.Key(":70:/FT/")), birthDate(message.Key(":70:/DT/")),
          period(message.Key(":70:/PERIOD/"))
    {
    }

    swift::FieldKey number, amount, iin, surname, name, patronymic, birthDate, period;
};

class EntryBuilder {
public:
    EntryBuilder(const swift::ParsedMessage& message, Decode decode, std::string headerPeriod)
        : m_keys(message), m_decode(decode), m_headerPeriod(std::move(headerPeriod))
    {
    }

    payments::IndexedEntry Build(const swift::NameValueList& list) const
    {
        payments::IndexedEntry entry;
        // The default 0 stands for a missing number or one that does not convert.
        entry.number = kz::TextToIntDef(Text(list, m_keys.number), 0);
        entry.iin = Text(list, m_keys.iin);
        // Only the three name parts are decoded; IIN, birth date and number are kept as trimmed
        // text.
        entry.surname = m_decode(Text(list, m_keys.surname));
        entry.name = m_decode(Text(list, m_keys.name));
        entry.patronymic = m_decode(Text(list, m_keys.patronymic));
        entry.birthDate = Text(list, m_keys.birthDate);
        // Skips the 3 leading currency characters of ":32B:".
        entry.amount = AmountAfter(Text(list, m_keys.amount), 3);
        // The present flag keeps an entry's own empty period apart from an absent one: only an
        // absent field falls back to the header's period.
        const swift::FieldValue period = list.Value(m_keys.period);
        entry.period =
            period.present ? std::string(kz::TrimText(swift::ValueText(period))) : m_headerPeriod;
        return entry;
    }

private:
    static std::string_view Text(const swift::NameValueList& list, const swift::FieldKey& key)
    {
        return kz::TrimText(swift::ValueText(list.Value(key)));
    }

    EntryKeys m_keys;
    Decode m_decode;
    std::string m_headerPeriod;
};

} // namespace

payments::IndexedFile IndexedFileOf(const swift::TSwfReader& reader)
{
    // A Win code page means KZ-1048; any other is decoded as OEM.
    const Decode decode = swift::IsWin(reader.CodePage()) ? kz::Utf8FromKz1048 : kz::Utf8FromOem;
    const auto header = [&reader](std::string_view name) {
        return kz::TrimText(reader.HeaderValue(name));
    };
    payments::IndexedFile file;
    file.accepted = reader.Verdict() == swift::FileVerdict::Accepted;
    file.errorCount = reader.ErrorCount();
    file.senderName = decode(header(":50:/NAME/"));
    file.senderIdn = header(":50:/IDN/");
    file.paymentNumber = decode(header(":70:/NUM/"));
    file.paymentDate = header(":70:/DATE/");
    file.vo = header(":70:/VO/");
    file.knp = header(":70:/KNP/");
    // Skips the 9 leading characters of ":32A:" (date and currency).
    file.total = AmountAfter(header(":32A:"), 9);
    const swift::ParsedMessage& message = reader.Message();
    // The header value is copied because the builder keeps the period for every entry it builds.
    const EntryBuilder builder(message, decode, std::string(header(":70:/PERIOD/")));
    file.entries.reserve(message.Entries().size());
    for (const swift::NameValueList& list : message.Entries())
        file.entries.push_back(builder.Build(list));
    return file;
}

} // namespace cycle
