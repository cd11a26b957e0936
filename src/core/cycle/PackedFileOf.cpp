/*
 * Prepares a checked file for the payment index in two stages. ReadFileOf runs on the reading
 * thread: it fills the header with decoded texts and copies each entry's raw field texts into a
 * single packed string, in a fixed order of eight. PackedFileOf reads that string back later,
 * trims each text, decodes the name parts, converts the number and amount, and packs the entry
 * anew. The kz1048 flag carries the code page from the first stage to the second. The keys in
 * EntryCopying and the structured binding in PackedFileOf must name the texts in the same order.
 */
#include "PackedFileOf.h"

#include "kz/Cp1251Text.h"
#include "kz/TextHelpers.h"
#include "payments/DecimalText.h"

#include <array>

namespace cycle {
namespace {

using Decode = void (*)(std::string_view, std::string&);

// The texts copied of an entry: number, IIN, surname, name, patronymic,
// birth date, amount, period.
constexpr std::size_t kEntryTexts = 8;
using EntryTextViews = std::array<std::string_view, kEntryTexts>;

// Both stages pick the decoder from the same flag, so names copied raw are decoded with the file's
// own code page.
Decode DecodeOf(bool kz1048)
{
    return kz1048 ? kz::AppendUtf8FromKz1048 : kz::AppendUtf8FromOem;
}

// The amount after `skipped` leading characters (date, currency).
std::string AmountAfter(std::string_view value, std::size_t skipped)
{
    return value.size() > skipped ? payments::DecimalText(value.substr(skipped)) : std::string();
}

// Copies the fields of each entry as they stand, the header's period for an
// entry without its own.
class EntryCopying {
public:
    // The first seven keys follow the order of EntryTextViews; the period is looked up on its own
    // so that it can fall back to the header's.
    EntryCopying(const swift::ParsedMessage& message, std::string_view headerPeriod)
        : m_keys{message.Key(":21:"),     message.Key(":70:/IDN/"), message.Key(":70:/FM/"),
                 message.Key(":70:/NM/"), message.Key(":70:/FT/"),  message.Key(":70:/DT/"),
                 message.Key(":32B:")},
          m_period(message.Key(":70:/PERIOD/")), m_headerPeriod(headerPeriod)
    {
    }

    void Add(const swift::NameValueList& list)
    {
        EntryTextViews texts;
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            texts[i] = list.Value(m_keys[i]).text;
        const swift::FieldValue period = list.Value(m_period);
        // The loop filled slots 0 to 6; slot 7 is the period, either the entry's own when present
        // or the header's.
        texts.back() = period.present ? period.text : m_headerPeriod;
        m_packer.AddTexts(texts);
    }

    void Reserve(std::size_t bytes) { m_packer.Reserve(bytes); }
    std::string Take() { return m_packer.Take(); }

private:
    std::array<swift::FieldKey, kEntryTexts - 1> m_keys; // all but the period
    swift::FieldKey m_period;
    // A view into the reader's header value. It stays valid because the copying lives only inside
    // ReadFileOf, while the reader does.
    std::string_view m_headerPeriod;
    payments::EntryPacker m_packer;
};

// Reads back the copied texts of an entry, each up to its TAB and trimmed.
class EntryTexts {
public:
    explicit EntryTexts(std::string_view texts) : m_reader(texts) {}

    bool Next(EntryTextViews& texts)
    {
        for (std::string_view& text : texts) {
            // Returns false once the packed texts run out, including partway through an entry.
            if (!m_reader.NextText(text))
                return false;
            // Each text is cut at its first TAB and then trimmed, so " Ivanov\tx" becomes
            // "Ivanov".
            text = kz::TrimText(text.substr(0, text.find('\t')));
        }
        return true;
    }

private:
    payments::PackedTextReader m_reader;
};

} // namespace

ReadFile ReadFileOf(const swift::TSwfReader& reader, FilePlace place)
{
    ReadFile read;
    read.kz1048 = swift::IsWin(reader.CodePage());
    const Decode decode = DecodeOf(read.kz1048);
    const auto header = [&reader](std::string_view name) {
        return kz::TrimText(reader.HeaderValue(name));
    };
    const auto decoded = [&](std::string_view name) {
        std::string text;
        decode(header(name), text);
        return text;
    };
    payments::IndexedFile& file = read.head;
    file.path = std::move(place.path);
    file.reportPath = std::move(place.reportPath);
    file.receivedName = std::move(place.receivedName);
    file.size = place.size;
    file.received = place.received;
    file.accepted = reader.Verdict() == swift::FileVerdict::Accepted;
    file.errorCount = reader.ErrorCount();
    file.senderName = decoded(":50:/NAME/");
    file.senderIdn = header(":50:/IDN/");
    file.paymentNumber = decoded(":70:/NUM/");
    file.paymentDate = header(":70:/DATE/");
    file.vo = header(":70:/VO/");
    file.knp = header(":70:/KNP/");
    file.total = AmountAfter(header(":32A:"), 9);
    const swift::ParsedMessage& message = reader.Message();
    EntryCopying entries(message, header(":70:/PERIOD/"));
    // Reserving space ahead lets the packer grow less often while entries are added.
    entries.Reserve(message.Entries().size() * 96);
    for (const swift::NameValueList& list : message.Entries())
        entries.Add(list);
    read.entryTexts = entries.Take();
    return read;
}

payments::PackedFile PackedFileOf(ReadFile file)
{
    const Decode decode = DecodeOf(file.kz1048);
    payments::EntryPacker packer;
    // Reserves a quarter more than the copied texts, so 8000 bytes become 10000, because decoding
    // single-byte Cyrillic to UTF-8 lengthens names.
    packer.Reserve(file.entryTexts.size() + file.entryTexts.size() / 4);
    // A single buffer is cleared and reused for every name part, since the append decoders add to
    // it.
    std::string decoded;
    EntryTexts entries(file.entryTexts);
    for (EntryTextViews texts; entries.Next(texts);) {
        // The order must match EntryCopying's keys, with the period last.
        const auto [number, iin, surname, name, patronymic, birthDate, amount, period] = texts;
        packer.AddNumber(kz::TextToIntDef(number, 0));
        packer.AddText(iin);
        for (const std::string_view text : {surname, name, patronymic}) {
            decoded.clear();
            decode(text, decoded);
            packer.AddText(decoded);
        }
        packer.AddText(birthDate);
        // Skips the 3 leading currency characters, as ReadFileOf's total skips its date and
        // currency.
        packer.AddText(AmountAfter(amount, 3));
        packer.AddText(period);
    }
    return {std::move(file.head), packer.Take()};
}

} // namespace cycle
