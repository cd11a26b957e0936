/*
 * Fills a print template and shows it in a print preview. FillReportTemplate replaces the one
 * named "[variable]" with a value, and Document reads the template file, converts it from
 * Windows-1251 to UTF-8, fills it and wraps it in a monospaced QTextDocument. Preview builds that
 * document, then opens a modal QPrintPreviewDialog that prints it on demand.
 */
#include "ReportTemplate.h"

#include "ReportText.h"
#include "data/FileNames.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/QtText.h"
#include "kz/Cp1251Text.h"
#include "kz/Error.h"

#include <QFont>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>
#include <algorithm>
#include <filesystem>

namespace gui {

std::string FillReportTemplate(std::string_view reportTemplate, std::string_view name,
                               std::string_view value)
{
    std::string report;
    std::size_t pos = 0;
    // Each pass copies the text before the next "[" and handles one bracketed name; for "Sum:
    // [TEXT]!" with name TEXT and value "5", the result is "Sum: 5!".
    while (pos < reportTemplate.size()) {
        const std::size_t open = reportTemplate.find('[', pos);
        const std::size_t close =
            open == std::string_view::npos ? open : reportTemplate.find(']', open);
        // A "[" with no "]" after it, or no "[" at all, ends the scan: the rest is copied as it
        // stands.
        if (close == std::string_view::npos) {
            report.append(reportTemplate.substr(pos));
            break;
        }
        report.append(reportTemplate.substr(pos, open - pos));
        // A name that does not match is dropped along with its brackets.
        if (reportTemplate.substr(open + 1, close - open - 1) == name)
            report.append(value);
        pos = close + 1;
    }
    return report;
}

ReportTemplate::ReportTemplate(const std::filesystem::path& programDir, std::string_view fileName,
                               std::string variable, ReportSheet sheet)
    : m_path(data::ResolveNoCase(data::ResolveNoCase(programDir, "print"), fileName)),
      m_variable(std::move(variable)), m_sheet(sheet)
{
}

std::unique_ptr<QTextDocument> ReportTemplate::Document(std::string_view value) const
{
    // The Windows-1251 value becomes a QString and goes through the QString overload.
    return Document(FromCp1251(value));
}

// Filled as UTF-8, so that the value keeps every letter it has, Kazakh ones too.
std::unique_ptr<QTextDocument> ReportTemplate::Document(const QString& value) const
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(m_sheet.fontPoints);
    document->setDefaultFont(font);
    // A missing template gives an empty document that still carries the font; an error from exists
    // counts as missing.
    if (std::error_code ec; !std::filesystem::exists(m_path, ec))
        return document;
    // The template is made UTF-8 before filling so that it and the UTF-8 value share one encoding.
    const std::string report = FillReportTemplate(kz::Utf8FromCp1251(ReadFileBytes(m_path)),
                                                  m_variable, value.toStdString());
    QString text = QString::fromStdString(report);
    // CR LF becomes LF so that no stray CR is left at line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document->setPlainText(text);
    return document;
}

namespace {

// Wide enough for its whole tool bar: the print button would hide behind "»".
void FitToolBar(QPrintPreviewDialog& preview)
{
    // Extra room for the dialog's frame beyond the tool bar's own width.
    constexpr int kFrame = 40;
    if (const auto* bar = preview.findChild<QToolBar*>())
        preview.resize(std::max(preview.width(), bar->sizeHint().width() + kFrame),
                       std::max(preview.height(), 600));
}

} // namespace

void ReportTemplate::Preview(std::string_view value, QWidget* parent) const
{
    Preview(FromCp1251(value), parent);
}

// A template that cannot be read is told in a message box: the print button
// has no other way to report it.
void ReportTemplate::Preview(const QString& value, QWidget* parent) const
{
    std::unique_ptr<QTextDocument> document;
    // A template that exists but cannot be read throws from ReadFileBytes; no preview opens then.
    try {
        document = Document(value);
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
        return;
    }
    QPrinter printer;
    printer.setPageOrientation(m_sheet.orientation);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    FitToolBar(preview);
    // The lambda holds document by reference, which is sound only because exec is modal and
    // returns before document goes out of scope.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* target) { document->print(target); });
    preview.exec();
}

} // namespace gui
