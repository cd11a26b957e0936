#include "SwfReader.h"

#include "CodePageDetection.h"
#include "ContentCheck.h"
#include "ControlSum.h"
#include "FieldValue.h"
#include "FileContent.h"
#include "PaymentKind.h"
#include "StructureReader.h"
#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"
#include "kz/DateFormat.h"
#include "kz/PathText.h"
#include "kz/TextHelpers.h"

#include <algorithm>
#include <optional>

namespace swift {

namespace {

const std::string& HeadSeparator()
{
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
    m_message.ReserveListFields(scan.lineFeeds);
    DetectCodePage(bytes, scan);
    m_regsControlSum = m_context.regs.TakeRegsControlSum(fileName);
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
    ElfHash hash;
    StructureReader reader(bytes, m_context.options.field70, m_journal, m_message,
                           scan.crLfLines ? &hash : nullptr);
    reader.Read();
    reader.HashRest();
    m_controlSum = scan.crLfLines ? hash.Value() : ContentControlSum(bytes);
}

void TSwfReader::DetectCodePage(std::string_view bytes, const ContentScan& scan)
{
    static const std::string utf16 =
        kz::Cp1251("Обнаружена кодировка unicode - не поддерживается.");
    static const std::string utf8 = kz::Cp1251("Обнаружена кодировка UTF - не поддерживается.");
    static const std::string note = kz::Cp1251("  (обнаружена кодировка: ");
    const ByteOrderMark mark = FindByteOrderMark(bytes.substr(0, scan.contentSize));
    if (mark != ByteOrderMark::None) {
        m_journal.AddError({}, mark == ByteOrderMark::Utf16Le ? utf16 : utf8);
        m_refused = true;
        return;
    }
    m_codePage = scan.dosMarkers ? swift::CodePage::Dos : swift::CodePage::Win;
    m_context.monitor.AppendToLastLine(note + (IsWin(m_codePage) ? "WIN" : "DOS") + ")");
}

void TSwfReader::AddReportHead()
{
    static const std::string fileLabel = kz::Cp1251("Имя принимаемого файла - ");
    static const std::string codePageLabel = kz::Cp1251("Кодировка - ");
    static const std::string timeLabel = kz::Cp1251("Дата и время - ");
    const auto now = m_context.clock.Now();
    m_journal.AddLine(HeadSeparator());
    m_journal.AddLine(fileLabel + kz::PathText(m_fileName));
    const std::optional<bool> isWin =
        m_codePage == swift::CodePage::Undecided ? std::nullopt : std::optional(IsWin(m_codePage));
    m_journal.AddLine(codePageLabel + kz::VariantText(isWin, "KAZ-1048 / WIN1251", "DOS"));
    m_journal.AddLine(timeLabel + kz::FormatDate(m_context.clock.Today()) + " - " +
                      kz::FormatTime(now));
    m_journal.AddLine(HeadSeparator());
}

void TSwfReader::AddSummary()
{
    static const std::string nameLabel = kz::Cp1251("Наименование предприятия: ");
    static const std::string numberLabel = kz::Cp1251("Номер платежного поручения: ");
    const bool convert = !IsWin(m_codePage);
    m_journal.AddLine(nameLabel + kz::OemTextToAnsi(HeaderValue(":50:/NAME/"), convert));
    m_journal.AddLine(numberLabel + kz::OemTextToAnsi(HeaderValue(":70:/NUM/"), convert));
    m_journal.AddLine(std::string(74, '-'));
}

bool TSwfReader::DecidePaymentKind()
{
    static const std::string unknownKind =
        kz::Cp1251("Не удалось определить тип отчислений. - Комбинация /VO/");
    static const std::string andKnp = kz::Cp1251(" и /KNP/");
    static const std::string unknown = kz::Cp1251(" не известна.");
    const std::string_view vo = HeaderValue(":70:/VO/");
    const std::string_view knp = HeaderValue(":70:/KNP/");
    CheckOperationCodes(vo, knp);
    const swift::PaymentKind* kind = FindPaymentKind(vo, knp);
    if (!kind) {
        m_journal.AddError("VO-03",
                           unknownKind + std::string(vo) + andKnp + std::string(knp) + unknown);
        return false;
    }
    m_fieldTable = m_context.fieldTables.Table(kind->tableFile);
    m_paymentKind = kind->text;
    if (ErrorCount() == 0)
        AddPaymentKindBlock(vo, knp);
    CompareRegsControlSum();
    return true;
}

void TSwfReader::CheckOperationCodes(std::string_view vo, std::string_view knp)
{
    static const std::string noVo = kz::Cp1251("Не заполнено поле :VO: Род операции");
    static const std::string noKnp = kz::Cp1251("Не заполнено поле :KNP: Код назначения платежа");
    static const std::string badVo = kz::Cp1251("Недопустимое значение поля /VO/");
    static const std::string badKnp = kz::Cp1251("Недопустимое значение поля /KNP/");
    const NameValueList& header = m_message.Header();
    if (!header.Contains(":70:/VO/"))
        m_journal.AddError("VO-01", noVo);
    if (!header.Contains(":70:/KNP/"))
        m_journal.AddError("KNP-01", noKnp);
    if (!IsPermittedOperationKind(vo))
        m_journal.AddError("VO-02", badVo + std::string(vo));
    if (!IsPermittedPurposeCode(knp))
        m_journal.AddError("KNP-02", badKnp + StoredForm(header.Value(":70:/KNP/")));
}

void TSwfReader::AddPaymentKindBlock(std::string_view vo, std::string_view knp)
{
    static const std::string kindLabel = kz::Cp1251("Тип: ");
    static const std::string operationLabel = kz::Cp1251("Вид операции : ");
    static const std::string order = kz::Cp1251(" (платёжное поручение)");
    static const std::string receipt = kz::Cp1251(" (квитанция)");
    static const std::string sumLabel = kz::Cp1251("Контрольная сумма : ");
    m_journal.AddLine(kindLabel + m_paymentKind + " (" + std::string(knp) + ")");
    if (vo == "01" || vo == "08")
        m_journal.AddLine(operationLabel + std::string(vo) + (vo == "01" ? order : receipt));
    m_journal.AddLine(sumLabel + std::to_string(m_controlSum));
    m_journal.AddLine(HeadSeparator());
}

void TSwfReader::CompareRegsControlSum()
{
    static const std::string mismatch =
        kz::Cp1251("Контрольная сумма не сходится с указанной в Regs.dbf");
    if (m_regsControlSum && *m_regsControlSum != m_controlSum)
        m_journal.AddError("SRC-01", mismatch);
}

void TSwfReader::CheckContent()
{
    DecimalAmount listTotal;
    RunContentChecks({m_message, m_fieldTable, m_journal, m_context.options, m_context.clock,
                      IsWin(m_codePage), m_refused, listTotal});
}

} // namespace swift
