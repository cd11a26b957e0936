/*
 * Maps the header's operation kind and purpose code to a payment kind, meaning a field table file
 * and a kind text. The lookup goes through an ordered table in which the first fitting row wins.
 * The file also holds the separate lists of permitted kinds and codes.
 */
#include "PaymentKind.h"

#include "kz/Cp1251Text.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace swift {

namespace {

constexpr std::string_view kAnyVo;

struct KindRow {
    std::string_view vo; // empty: any operation kind
    std::vector<std::string_view> knps;
    PaymentKind kind;
};

// The kind texts spell "Пенcионные" with the Latin small c, as the office
// has always shown them.
const std::vector<KindRow>& KindRows()
{
    static const std::vector<KindRow> rows = {
        {"01",
         {"010", "019", "015", "009", "121", "123"},
         {"pens.txt", kz::Cp1251("Пенcионные отчисления")}},
        {kAnyVo, {"001"}, {"pens001.txt", kz::Cp1251("Пенcионные отчисления по судьям")}},
        {kAnyVo, {"014"}, {"pens001.txt", kz::Cp1251("Пеня пенcионных отчислений по судьям")}},
        {"01", {"012", "017"}, {"soc.txt", kz::Cp1251("Социальные отчисления")}},
        {"08", {"010", "019"}, {"pens_ip.txt", kz::Cp1251("Пенcионные отчисления для ИП")}},
        {"08", {"012", "017"}, {"soc_ip.txt", kz::Cp1251("Социальные отчисления для ИП")}},
    };
    return rows;
}

bool Contains(std::initializer_list<std::string_view> values, std::string_view value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

const PaymentKind* FindPaymentKind(std::string_view vo, std::string_view knp)
{
    // Example: vo "08" with knp "010" skips the "01" rows and the any-kind rows for "001" and
    // "014", and returns the pens_ip.txt row. The pointer refers into the static table, so it
    // stays valid.
    for (const KindRow& row : KindRows()) {
        const bool voFits = row.vo == kAnyVo || row.vo == vo;
        if (voFits && std::find(row.knps.begin(), row.knps.end(), knp) != row.knps.end())
            return &row.kind;
    }
    return nullptr;
}

bool IsPermittedOperationKind(std::string_view vo)
{
    return Contains({"01", "08"}, vo);
}

bool IsPermittedPurposeCode(std::string_view knp)
{
    // These lists are checked apart from the table, so vo "08" with knp "121" passes both checks
    // yet finds no row.
    return Contains({"010", "019", "012", "017", "001", "014", "121", "015", "123", "009"}, knp);
}

} // namespace swift
