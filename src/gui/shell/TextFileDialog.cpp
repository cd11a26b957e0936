/*
 * Reads one file whole as raw bytes and converts it from Windows-1251 to a QString. It turns
 * Windows line ends into plain newlines and shows the text in a read-only monospace editor inside
 * the base dialog's bevel. Text gives back what the editor holds.
 */
#include "TextFileDialog.h"

#include "dialogs/QtText.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gui {

namespace {

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The failure is thrown before any widget text is set, so the dialog is never shown half
    // filled.
    if (!in)
        throw std::runtime_error("Cannot open file " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TextFileDialog::TextFileDialog(const QString& caption, const std::string& path, QWidget* parent)
    : Tf_MotherDialog(parent), m_text(new QPlainTextEdit(Bevel()))
{
    setWindowTitle(caption);
    QString text = FromCp1251(ReadWholeFile(path));
    // Only CR LF pairs are folded; a lone CR stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setReadOnly(true);
    m_text->setPlainText(text);
    m_text->setMinimumSize(640, 420);
    m_text->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    auto* layout = new QVBoxLayout(Bevel());
    layout->addWidget(m_text);
}

QString TextFileDialog::Text() const
{
    return m_text->toPlainText();
}

} // namespace gui
