#pragma once

#include "ReportTemplate.h"

#include <QString>
#include <QTextDocument>
#include <filesystem>
#include <memory>
#include <optional>

class QDialog;
class QLayout;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace gui {

class FindDialog;

// The read-only text of a report window and the tools its bar offers on it:
// a find dialog that searches the text and the print preview of the text
// filled into a print template. The window places the buttons in its bar.
class ReportTextView {
public:
    // The text box goes into `area`, the working area of `window`.
    ReportTextView(QDialog& window, QWidget* area, const QString& memoName);

    QPlainTextEdit* Memo() const { return m_memo; }
    // The find dialog; none until the find button is made.
    FindDialog* Find() const { return m_find; }

    // The button "tb_Find" opening the find dialog; each find-next searches the text.
    QToolButton* NewFindButton(const QString& caption);
    // A print button for `report`; the window connects it to Preview.
    QToolButton* NewPrintButton(const QString& name, const QString& caption, ReportTemplate report);

    // The report of the print button filled with the shown text.
    std::unique_ptr<QTextDocument> Report() const;
    void Preview() const;

    // Shows the lines of a Windows-1251 text file; raises kz::Error when it
    // cannot be read.
    void ShowFile(const std::filesystem::path& path);

    // Fills the working area: `bar` above, `body` (the text or what holds it)
    // below with the rest of the room.
    void LayOut(QLayout* bar, QWidget* body);

private:
    QDialog& m_window;
    QWidget* m_area;
    QPlainTextEdit* m_memo;
    FindDialog* m_find = nullptr;
    std::optional<ReportTemplate> m_report;
};

} // namespace gui
