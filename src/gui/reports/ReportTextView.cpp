/*
 * Joins a read-only memo to the tools in a report window's bar. The constructor places the memo in
 * the window's area, NewFindButton wires a find dialog that searches it, and NewPrintButton stores
 * the ReportTemplate that Report and Preview fill with the memo's text. ShowFile loads a file into
 * the memo, and LayOut stacks the bar over the body.
 */
#include "ReportTextView.h"

#include "FindDialog.h"
#include "ReportText.h"
#include "ToolButton.h"
#include "dialogs/QtText.h"
#include "dialogs/ReadOnlyText.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace gui {

ReportTextView::ReportTextView(QDialog& window, QWidget* area, const QString& memoName)
    : m_window(window), m_area(area), m_memo(new QPlainTextEdit(area))
{
    m_memo->setObjectName(memoName);
    MakeReadOnly(*m_memo);
}

QToolButton* ReportTextView::NewFindButton(const QString& caption)
{
    m_find = new FindDialog(&m_window);
    QObject::connect(m_find, &FindDialog::findNext, &m_window,
                     [this] { FindNextInMemo(*m_memo, m_find->FindText(), m_find->Down()); });
    QToolButton* button = NewToolButton(m_area, QStringLiteral("tb_Find"), caption,
                                        QStyle::SP_FileDialogContentsView);
    QObject::connect(button, &QToolButton::clicked, m_find, &FindDialog::Start);
    return button;
}

QToolButton* ReportTextView::NewPrintButton(const QString& name, const QString& caption,
                                            ReportTemplate report)
{
    // Report and Preview dereference m_report, so NewPrintButton must be called before either of
    // them.
    m_report = std::move(report);
    return NewToolButton(m_area, name, caption, QStyle::SP_FileDialogDetailedView);
}

std::unique_ptr<QTextDocument> ReportTextView::Report() const
{
    // The memo text goes out as Windows-1251, and the string_view overload of Document turns it
    // back into a QString.
    return m_report->Document(MemoText(*m_memo));
}

void ReportTextView::Preview() const
{
    m_report->Preview(MemoText(*m_memo), &m_window);
}

void ReportTextView::ShowFile(const std::filesystem::path& path)
{
    // Splitting and joining turns every line end into CR LF, the form that ShowLines expects.
    ShowLines(*m_memo, FromCp1251(JoinLines(ReadTextLines(path))));
}

void ReportTextView::LayOut(QLayout* bar, QWidget* body)
{
    // The layout is installed on m_area and takes the bar and the body into it.
    auto* layout = new QVBoxLayout(m_area);
    layout->addLayout(bar);
    layout->addWidget(body, 1);
}

} // namespace gui
