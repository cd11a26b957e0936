/*
 * Tests how a payment kind is found from the operation kind and the purpose code, and which codes
 * are permitted. Each kind found carries the name of its field table file and a text; the text is
 * compared after conversion to CP1251.
 */
#include "swift/PaymentKind.h"

#include "kz/Cp1251Text.h"

#include <gtest/gtest.h>

TEST(PaymentKind, ChosenByOperationKindAndPurposeCode)
{
    struct Case {
        const char* vo;
        const char* knp;
        const char* file; // nullptr: no kind fits
        const char* text;
    };
    // The cases show that a purpose code mostly decides the kind: "001" fits with both "01" and
    // "07", and "014" fits even with an empty operation kind. "015" with "08", an unknown purpose
    // code, and empty codes find none.
    const Case cases[] = {
        {"01", "010", "pens.txt", "Пенcионные отчисления"},
        {"01", "123", "pens.txt", "Пенcионные отчисления"},
        {"01", "001", "pens001.txt", "Пенcионные отчисления по судьям"},
        {"07", "001", "pens001.txt", "Пенcионные отчисления по судьям"},
        {"01", "014", "pens001.txt", "Пеня пенcионных отчислений по судьям"},
        {"", "014", "pens001.txt", "Пеня пенcионных отчислений по судьям"},
        {"01", "017", "soc.txt", "Социальные отчисления"},
        {"08", "019", "pens_ip.txt", "Пенcионные отчисления для ИП"},
        {"08", "012", "soc_ip.txt", "Социальные отчисления для ИП"},
        {"08", "015", nullptr, nullptr},
        {"01", "999", nullptr, nullptr},
        {"", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vo) + "/" + c.knp);
        const swift::PaymentKind* kind = swift::FindPaymentKind(c.vo, c.knp);
        // Presence must match first; the file name and text are compared only when a kind was
        // found.
        ASSERT_EQ(kind != nullptr, c.file != nullptr);
        if (kind) {
            EXPECT_EQ(kind->tableFile, c.file);
            // The expected text is written in UTF-8 here and converted to CP1251, the form in
            // which the kind's text is compared.
            EXPECT_EQ(kind->text, kz::Cp1251(c.text));
        }
    }
}

TEST(PaymentKind, PensionTextsCarryTheLatinC)
{
    const std::string text = swift::FindPaymentKind("01", "010")->text;
    // The fourth byte of the text must be the ASCII lowercase 'c', not a CP1251 byte.
    EXPECT_EQ(text.substr(0, 4), "\xCF\xE5\xED"
                                 "c");
}

TEST(PaymentKind, PermittedCodes)
{
    for (const char* vo : {"01", "08"})
        EXPECT_TRUE(swift::IsPermittedOperationKind(vo));
    // Only the exact two-character codes are accepted, so a short code, an unlisted code or a
    // trailing space all fail.
    for (const char* vo : {"", "1", "02", "01 "})
        EXPECT_FALSE(swift::IsPermittedOperationKind(vo));
    // "015" is a permitted purpose code even though no kind fits it together with "08".
    for (const char* knp : {"010", "019", "012", "017", "001", "014", "121", "015", "123", "009"})
        EXPECT_TRUE(swift::IsPermittedPurposeCode(knp));
    for (const char* knp : {"", "10", "011", "999"})
        EXPECT_FALSE(swift::IsPermittedPurposeCode(knp));
}
