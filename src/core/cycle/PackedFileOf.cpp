#include "PackedFileOf.h"

#include "kz/Cp1251Text.h"
#include "kz/TextHelpers.h"
#include "payments/DecimalText.h"

namespace cycle {
namespace {

using Decode = void (*)(std::string_view, std::string&);

// The amount after `skipped` leading characters (date, currency).
std::string AmountAfter(std::string_view value, std::size_t skipped)
{
    return value.size() > skipped ? payments::DecimalText(value.substr(skipped)) : std::string();
}

std::string_view Text(const swift::NameValueList& list, const swift::FieldKey& key)
{
    return kz::TrimText(swift::ValueText(list.Value(key)));
}

// Packs the entries of a message, one decoding buffer for all its texts.
class EntryPacking {
public:
    EntryPacking(const swift::ParsedMessage& message, Decode decode, std::string_view headerPeriod)
        : m_number(message.Key(":21:")), m_amount(message.Key(":32B:")),
          m_iin(message.Key(":70:/IDN/")), m_surname(message.Key(":70:/FM/")),
          m_name(message.Key(":70:/NM/")), m_patronymic(message.Key(":70:/FT/")),
          m_birthDate(message.Key(":70:/DT/")), m_period(message.Key(":70:/PERIOD/")),
          m_decode(decode), m_headerPeriod(headerPeriod)
    {
    }

    void Add(const swift::NameValueList& list)
    {
        m_packer.AddNumber(kz::TextToIntDef(Text(list, m_number), 0));
        m_packer.AddText(Text(list, m_iin));
        for (const swift::FieldKey* name : {&m_surname, &m_name, &m_patronymic})
            AddDecoded(Text(list, *name));
        m_packer.AddText(Text(list, m_birthDate));
        m_packer.AddText(AmountAfter(Text(list, m_amount), 3));
        const swift::FieldValue period = list.Value(m_period);
        m_packer.AddText(period.present ? kz::TrimText(swift::ValueText(period)) : m_headerPeriod);
    }

    void Reserve(std::size_t bytes) { m_packer.Reserve(bytes); }
    std::string Take() { return m_packer.Take(); }

private:
    void AddDecoded(std::string_view text)
    {
        m_decoded.clear();
        m_decode(text, m_decoded);
        m_packer.AddText(m_decoded);
    }

    swift::FieldKey m_number, m_amount, m_iin, m_surname, m_name, m_patronymic, m_birthDate,
        m_period;
    Decode m_decode;
    std::string_view m_headerPeriod;
    std::string m_decoded;
    payments::EntryPacker m_packer;
};

} // namespace

payments::PackedFile PackedFileOf(const swift::TSwfReader& reader, FilePlace place)
{
    const Decode decode =
        swift::IsWin(reader.CodePage()) ? kz::AppendUtf8FromKz1048 : kz::AppendUtf8FromOem;
    const auto header = [&reader](std::string_view name) {
        return kz::TrimText(reader.HeaderValue(name));
    };
    const auto decoded = [&](std::string_view name) {
        std::string text;
        decode(header(name), text);
        return text;
    };
    payments::PackedFile packed;
    payments::IndexedFile& file = packed.head;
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
    EntryPacking entries(message, decode, header(":70:/PERIOD/"));
    entries.Reserve(message.Entries().size() * 96);
    for (const swift::NameValueList& list : message.Entries())
        entries.Add(list);
    packed.entries = entries.Take();
    return packed;
}

} // namespace cycle
