/*
 * Generates a payment file from Options. A Builder seeded from the options writes the blocks, the
 * header, one group of lines per entry, and a ":32A:" total that it sums as it goes. Generate then
 * injects the requested faults and joins the lines. It can convert the result to code page 866,
 * prepend byte order marks, and compute the control sum, flipping its lowest bit for
 * WrongControlSum. Every random value comes from the one engine in a fixed order of draws, so the
 * same Options give the same file.
 */
#include "Mt102Generator.h"

#include "Draw.h"
#include "FaultInjection.h"
#include "Identifiers.h"
#include "MessageLines.h"
#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"
#include "swift/reading/FileContent.h"

#include <algorithm>
#include <cstdio>

namespace mt102gen {

namespace {

struct KindCodes {
    const char* vo;
    const char* knp;
    char opv; // an operation code the purpose code allows
};

KindCodes CodesOf(Kind kind)
{
    switch (kind) {
    case Kind::Pension:
        return {"01", "010", 'C'};
    case Kind::JudgesPension:
        return {"01", "001", 'C'};
    case Kind::JudgesPenalty:
        return {"01", "014", 'C'};
    case Kind::Social:
        return {"01", "012", 'S'};
    case Kind::PensionIp:
        return {"08", "010", 'C'};
    case Kind::SocialIp:
        return {"08", "012", 'S'};
    }
    // Reached only for a value outside the enum, which then gets the Pension codes.
    return {"01", "010", 'C'};
}

std::vector<std::string> Cp1251All(std::initializer_list<const char*> utf8)
{
    std::vector<std::string> texts;
    for (const char* text : utf8)
        texts.push_back(kz::Cp1251(text));
    return texts;
}

// Person names; the Windows pool adds names with Kazakh letters (KZ-1048
// bytes 8D for Қ and A3 for Ә), which code page 866 cannot carry.
struct NamePools {
    std::vector<std::string> surnames, names, patronymics;
};

// Surnames made of two syllables and an ending: 30 * 30 * 4 of them.
std::vector<std::string> ManySurnames()
{
    // 30 syllables, twice over, with 4 endings give 3600 surnames.
    const std::vector<std::string> syllables = Cp1251All(
        {"АБ", "АЙ", "АЛ", "АС", "БА", "БЕ", "ЖА", "ЖУ", "ДА", "ДО", "ЕР", "ЕС", "ИС", "КА", "КУ",
         "ЛЕ", "МА", "МУ", "НУ", "НА", "ОМ", "ОР", "РА", "СА", "СЕ", "ТА", "ТО", "УС", "ХА", "ША"});
    const std::vector<std::string> endings = Cp1251All({"НОВ", "НОВА", "ЕНКО", "БАЕВ"});
    std::vector<std::string> surnames;
    for (const std::string& first : syllables)
        for (const std::string& second : syllables)
            for (const std::string& ending : endings)
                surnames.push_back(first + second + ending);
    return surnames;
}

NamePools MakeNamePools(bool kazakhLetters, bool manyNames)
{
    NamePools pools{
        Cp1251All({"ИВАНОВ", "СЕРИКОВ", "АХМЕТОВА", "ПЕТРЕНКО", "ЖУМАБАЕВ", "ОМАРОВА", "КИМ",
                   "НУРЛАНОВ", "САДЫКОВА", "ЕСЕНОВ-БЕКОВ"}),
        Cp1251All({"ЕРЛАН", "АЙГУЛЬ", "ИВАН", "ДИНАРА", "АСКАР", "ЕЛЕНА", "МАРАТ", "ЖАННА"}),
        Cp1251All({"СЕРИКОВИЧ", "ИВАНОВНА", "МАРАТОВИЧ", "АСКАРОВНА", "ПЕТРОВИЧ"}),
    };
    if (manyNames)
        pools.surnames = ManySurnames();
    if (kazakhLetters) {
        pools.surnames.push_back("\x8D" + kz::Cp1251("АСЫМОВ"));
        pools.names.push_back("\xA3" + kz::Cp1251("СЕЛ"));
    }
    return pools;
}

// The pool must not be empty: for size 0, Draw would take a remainder modulo zero.
const std::string& Pick(const std::vector<std::string>& pool, std::mt19937& random)
{
    return pool[size_t(Draw(random, 0, int(pool.size()) - 1))];
}

std::string Digits(int value, int width)
{
    char text[16];
    // "%0*d" pads with zeros to `width`, so Digits(7, 2) gives "07".
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

std::string YyMmDd(kz::Date date)
{
    // For 2026-03-05 this gives "260305".
    return Digits(int(date.year()) % 100, 2) + Digits(int(unsigned(date.month())), 2) +
           Digits(int(unsigned(date.day())), 2);
}

class Builder {
public:
    // `m_options` is a reference, so the Options must outlive the Builder. Kazakh letters are used
    // only when the file stays in Windows-1251.
    explicit Builder(const Options& options)
        : m_options(options), m_random(options.seed), m_codes(CodesOf(options.kind)),
          m_pools(MakeNamePools(!options.dos && options.kazakhLetters, options.manyNames))
    {
    }

    // The total line is written only after every entry has added to `m_totalTenge`. Moving
    // `m_lines` out means Build is meant to run once.
    MessageLines Build()
    {
        AddBlocksAndHeader();
        for (int entry = 1; entry <= m_options.entries; ++entry)
            AddEntry(entry);
        m_lines.Add(":32A:" + YyMmDd(m_options.paymentDate) + "KZT" + std::to_string(m_totalTenge) +
                    ",00");
        m_lines.Add("-}");
        return std::move(m_lines);
    }

    long long TotalTenge() const { return m_totalTenge; }

    // The contribution period: the month before the payment.
    std::string Period() const
    {
        // Subtracting a month also rolls the year back, so a payment in January 2026 gives
        // "122025" and one in March 2026 gives "022026".
        const auto month =
            std::chrono::year_month{m_options.paymentDate.year(), m_options.paymentDate.month()} -
            std::chrono::months{1};
        return Digits(int(unsigned(month.month())), 2) + Digits(int(month.year()), 4);
    }

private:
    void AddBlocksAndHeader()
    {
        // Seed 1 gives the reference "PAY1" and the block-1 digits "0001000000".
        const std::string number = std::to_string(m_options.seed % 100000);
        m_lines.Add("{1:F01KCJBKZKXAXXX" + Digits(int(m_options.seed % 10000), 4) + "000000}");
        m_lines.Add("{2:I102GCVPKZ2AXXXXN}");
        m_lines.Add("{4:");
        m_lines.Add(":20:PAY" + number);
        // The payer's account and BIN, then the receiver's, take their digits from the engine in
        // this order. Moving a line changes every later draw.
        m_lines.Add(":50:/D/" + MakeIik("722", m_random));
        m_lines.Add(kz::Cp1251("/NAME/ТОО \"ДАЛА СЕРВИС\""));
        m_lines.Add("/IDN/" + MakeBin("9401", m_random));
        m_lines.Add("/IRS/1");
        m_lines.Add("/SECO/7");
        m_lines.Add(kz::Cp1251("/CHIEF/СЕЙТКАЛИЕВ А.Б."));
        m_lines.Add(kz::Cp1251("/MAINBK/ОМАРОВА Г.К."));
        m_lines.Add(":52B:CASPKZKA");
        m_lines.Add(":57B:GCVPKZ2A");
        m_lines.Add(":59:" + MakeIik("009", m_random));
        m_lines.Add(kz::Cp1251("/NAME/НАО ГОСУДАРСТВЕННАЯ КОРПОРАЦИЯ"));
        m_lines.Add("/IDN/" + MakeBin("1604", m_random));
        m_lines.Add("/IRS/1");
        m_lines.Add("/SECO/1");
        AddField70("/NUM/" + number);
        m_lines.Add("/DATE/" + YyMmDd(m_options.paymentDate));
        m_lines.Add("/SEND/07");
        m_lines.Add(std::string("/VO/") + m_codes.vo);
        m_lines.Add(std::string("/KNP/") + m_codes.knp);
        m_lines.Add("/PSO/01");
        m_lines.Add("/PRT/50");
        m_lines.Add(kz::Cp1251("/ASSIGN/ОБЯЗАТЕЛЬНЫЕ ОТЧИСЛЕНИЯ"));
        m_lines.Add(kz::Cp1251("ЗА ПЕРИОД ") + Period());
    }

    void AddEntry(int entry)
    {
        // Days stop at 28 so that every drawn month has the day.
        const int birthYear = Draw(m_random, 1960, 2004);
        const int month = Draw(m_random, 1, 12);
        const int day = Draw(m_random, 1, 28);
        const std::string birth = Digits(birthYear, 4) + Digits(month, 2) + Digits(day, 2);
        // Whole tenge from 1000 to 99999, always written with ",00".
        const int tenge = Draw(m_random, 1000, 99999);
        m_totalTenge += tenge;
        m_lines.Add(":21:" + std::to_string(entry));
        m_lines.Add(":32B:KZT" + std::to_string(tenge) + ",00");
        AddField70(std::string("/OPV/") + m_codes.opv);
        m_lines.Add("/FM/" + Pick(m_pools.surnames, m_random));
        m_lines.Add("/NM/" + Pick(m_pools.names, m_random));
        m_lines.Add("/FT/" + Pick(m_pools.patronymics, m_random));
        m_lines.Add("/DT/" + birth);
        // The IIN takes YYMMDD from the birth date ("19900315" gives "900315"), with century digit
        // '3' before 2000 and '5' from 2000 on.
        m_lines.Add("/IDN/" + MakeIin(birth.substr(2), birthYear < 2000 ? '3' : '5', m_random));
        m_lines.Add("/PERIOD/" + Period());
    }

    // ":70:" with its first subfield, on one line or on two.
    void AddField70(const std::string& firstSubfield)
    {
        if (m_options.field70OwnLine) {
            m_lines.Add(":70:");
            m_lines.Add(firstSubfield);
        } else {
            m_lines.Add(":70:" + firstSubfield);
        }
    }

    const Options& m_options;
    std::mt19937 m_random;
    KindCodes m_codes;
    NamePools m_pools;
    MessageLines m_lines;
    long long m_totalTenge = 0;
};

bool Has(const Options& options, Fault fault)
{
    return std::find(options.faults.begin(), options.faults.end(), fault) != options.faults.end();
}

} // namespace

GeneratedFile Generate(const Options& options)
{
    Builder builder(options);
    MessageLines lines = builder.Build();
    // FaultContext needs the period only for PeriodInBothParts, and the date only for FutureDate.
    const FaultContext context{options.paymentDate, builder.Period(), options.field70OwnLine};
    // Faults apply in the order given, on the Windows-1251 lines, before any conversion.
    for (const Fault fault : options.faults)
        InjectFault(fault, lines, context);
    std::string bytes = lines.Joined();
    // Conversion follows injection, so the injected text is converted too.
    if (options.dos)
        bytes = kz::AnsiToOem(bytes);
    // The marks are added after conversion; with both faults, the UTF-8 mark ends up in front of
    // the UTF-16 one.
    if (Has(options, Fault::Utf16Bom))
        bytes.insert(0, "\xFF\xFE");
    if (Has(options, Fault::Utf8Bom))
        bytes.insert(0, "\xEF\xBB\xBF");
    // The sum covers the final bytes, marks included; XOR 1 flips its lowest bit.
    std::uint32_t controlSum = swift::ContentControlSum(bytes);
    if (Has(options, Fault::WrongControlSum))
        controlSum ^= 1;
    // `totalTenge` is the total as built, before any fault edited the amounts or the total line.
    return {std::move(bytes), controlSum, builder.TotalTenge()};
}

} // namespace mt102gen
