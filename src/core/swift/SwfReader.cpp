/*
 * Checks one payment file and writes its report to the journal. CheckFile runs a fixed order: load
 * and scan the bytes, detect the code page, take the REGS sum, write the head, read the structure
 * with its control sum, add a summary if no errors so far, and decide the payment kind. Content
 * checks run only when a kind fits. A missing file stops once its code page is set from the
 * settings, and a file with a byte order mark is marked refused.
 */
#include "SwfReader.h"

#include "PaymentKind.h"
#include "kz/CodePages.h"
#include "kz/DateFormat.h"
#include "kz/PathText.h"
#include "kz/TextHelpers.h"
#include "swift/checks/ContentCheck.h"
#include "swift/reading/CodePageDetection.h"
#include "swift/reading/ControlSum.h"
#include "swift/reading/FieldValue.h"
#include "swift/reading/FileContent.h"
#include "swift/reading/MessageTexts.h"
#include "swift/reading/StructureReader.h"

#include <algorithm>
#include <optional>

namespace swift {

namespace {

const std::string& HeadSeparator()
{
    // Frames the report head and closes the payment kind block.
    static const std::string separator = "*****";
    return separator;
}

} // namespace

TSwfReader::TSwfReader(const ReaderContext& context) : m_context(context), m_journal(context.clock)
{
}

void TSwfReader::CheckFile(const std::filesystem::path& fileName)
{
    m_fileName = fileName;
    // Reset for each file. A file refused for its byte order mark keeps Undecided, so the head's
    // code page line gets no value.
    m_codePage = swift::CodePage::Undecided;
    bool missing = false;
    m_bytes = FileBytes::Load(fileName, &missing);
    if (missing) {
        // Nothing to read; the code page follows the settings.
        m_codePage = m_context.options.kaz1048 ? swift::CodePage::Win : swift::CodePage::Dos;
        return;
    }
    m_fileRead = true;
    const std::string_view bytes = m_bytes.View();
    const ContentScan scan = ScanContent(bytes);
    m_message = ParsedMessage(bytes, scan.holdsTab);
    // Reserves room for list fields, sized by the count of line feeds the scan found.
    m_message.ReserveListFields(scan.lineFeeds);
    DetectCodePage(bytes, scan);
    m_regsControlSum = m_context.regs.TakeRegsControlSum(fileName);
    // The head comes after DetectCodePage so that its code page line shows the detected page.
    AddReportHead();
    ReadStructure(bytes, scan);
    if (ErrorCount() == 0)
        AddSummary();
    if (!DecidePaymentKind())
        return;
    CheckContent();
}

std::string_view TSwfReader::HeaderValue(std::string_view name) const
{
    return ValueText(m_message.Header().Value(name));
}

// The control sum is worked out while the lines are read when the file's
// bytes are its content form, else over that form afterwards.
void TSwfReader::ReadStructure(std::string_view bytes, const ContentScan& scan)
{
    // hash is a local and the reader only gets its address, so Read and HashRest must finish
    // before its value is taken here.
    ElfHash hash;
    StructureReader reader(bytes, m_context.options.field70, m_journal, m_message,
                           scan.crLfLines ? &hash : nullptr);
    reader.Read();
    reader.HashRest();
    m_controlSum = scan.crLfLines ? hash.Value() : ContentControlSum(bytes);
}

void TSwfReader::DetectCodePage(std::string_view bytes, const ContentScan& scan)
{
    const MessageTexts& texts = Texts();
    // Only the bytes up to scan.contentSize are searched for a byte order mark.
    const ByteOrderMark mark = FindByteOrderMark(bytes.substr(0, scan.contentSize));
    if (mark != ByteOrderMark::None) {
        // A UTF-16 LE mark gets the Unicode message and any other mark gets the UTF message; in
        // both cases the code page stays undecided.
        m_journal.AddError({}, mark == ByteOrderMark::Utf16Le ? texts.unicodeNotSupported
                                                              : texts.utfNotSupported);
        m_refused = true;
        return;
    }
    // Without a mark, DOS markers found by the scan make the page DOS; otherwise it is WIN.
    m_codePage = scan.dosMarkers ? swift::CodePage::Dos : swift::CodePage::Win;
    m_context.monitor.AppendToLastLine(texts.detectedCodePageNote +
                                       (IsWin(m_codePage) ? "WIN" : "DOS") + ")");
}

void TSwfReader::AddReportHead()
{
    const MessageTexts& texts = Texts();
    const auto now = m_context.clock.Now();
    m_journal.AddLine(HeadSeparator());
    m_journal.AddLine(texts.fileNameLabel + kz::PathText(m_fileName));
    const std::optional<bool> isWin =
        m_codePage == swift::CodePage::Undecided ? std::nullopt : std::optional(IsWin(m_codePage));
    m_journal.AddLine(texts.codePageLabel + kz::VariantText(isWin, "KAZ-1048 / WIN1251", "DOS"));
    m_journal.AddLine(texts.dateTimeLabel + kz::FormatDate(m_context.clock.Today()) + " - " +
                      kz::FormatTime(now));
    m_journal.AddLine(HeadSeparator());
}

void TSwfReader::AddSummary()
{
    const MessageTexts& texts = Texts();
    // A DOS file's company name and order number are converted before they go into the report.
    const bool convert = !IsWin(m_codePage);
    m_journal.AddLine(texts.companyNameLabel +
                      kz::OemTextToAnsi(HeaderValue(":50:/NAME/"), convert));
    m_journal.AddLine(texts.orderNumberLabel +
                      kz::OemTextToAnsi(HeaderValue(":70:/NUM/"), convert));
    m_journal.AddLine(std::string(74, '-'));
}

bool TSwfReader::DecidePaymentKind()
{
    const std::string_view vo = HeaderValue(":70:/VO/");
    const std::string_view knp = HeaderValue(":70:/KNP/");
    // The codes are checked before the table lookup, so their errors are logged even when no kind
    // fits.
    CheckOperationCodes(vo, knp);
    const swift::PaymentKind* kind = FindPaymentKind(vo, knp);
    if (!kind) {
        const MessageTexts& texts = Texts();
        m_journal.AddError("VO-03", texts.unknownPaymentKind + std::string(vo) +
                                        texts.unknownPaymentKindKnp + std::string(knp) +
                                        texts.unknownPaymentKindEnd);
        // Returning false makes CheckFile skip the content checks.
        return false;
    }
    m_fieldTable = m_context.fieldTables.Table(kind->tableFile);
    m_paymentKind = kind->text;
    // The kind block is written only while the journal has no errors, but the REGS comparison runs
    // either way.
    if (ErrorCount() == 0)
        AddPaymentKindBlock(vo, knp);
    CompareRegsControlSum();
    return true;
}

void TSwfReader::CheckOperationCodes(std::string_view vo, std::string_view knp)
{
    const MessageTexts& texts = Texts();
    const NameValueList& header = m_message.Header();
    // A missing VO gives VO-01 and, because its empty text is not a permitted kind, VO-02 as well.
    // A missing KNP likewise gives both KNP errors.
    if (!header.Contains(":70:/VO/"))
        m_journal.AddError("VO-01", texts.operationKindMissing);
    if (!header.Contains(":70:/KNP/"))
        m_journal.AddError("KNP-01", texts.purposeCodeMissing);
    if (!IsPermittedOperationKind(vo))
        m_journal.AddError("VO-02", texts.operationKindInvalid + std::string(vo));
    if (!IsPermittedPurposeCode(knp))
        m_journal.AddError("KNP-02",
                           texts.purposeCodeInvalid + StoredForm(header.Value(":70:/KNP/")));
}

void TSwfReader::AddPaymentKindBlock(std::string_view vo, std::string_view knp)
{
    const MessageTexts& texts = Texts();
    m_journal.AddLine(texts.reportKindLabel + m_paymentKind + " (" + std::string(knp) + ")");
    // 01 gets the payment order note and 08 the receipt note; any other kind gets no line.
    if (vo == "01" || vo == "08")
        m_journal.AddLine(texts.operationKindLabel + std::string(vo) +
                          (vo == "01" ? texts.paymentOrderNote : texts.receiptNote));
    m_journal.AddLine(texts.controlSumLabel + std::to_string(m_controlSum));
    m_journal.AddLine(HeadSeparator());
}

void TSwfReader::CompareRegsControlSum()
{
    // Nothing is compared when no REGS sum was taken.
    if (m_regsControlSum && *m_regsControlSum != m_controlSum)
        m_journal.AddError("SRC-01", Texts().regsControlSumMismatch);
}

void TSwfReader::CheckContent()
{
    // listTotal is a fresh local for each file. m_refused is passed on so that the list part
    // checks of a refused file stop early.
    DecimalAmount listTotal;
    RunContentChecks({m_message, m_fieldTable, m_journal, m_context.options, m_context.clock,
                      IsWin(m_codePage), m_refused, listTotal});
}

} // namespace swift
