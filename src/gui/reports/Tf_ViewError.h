#pragma once

#include "ReportTextView.h"
#include "dialogs/Tf_MotherDialog.h"

#include <filesystem>

class QHBoxLayout;
class QPlainTextEdit;
class QToolButton;

namespace gui {

class FindDialog;

// One error report, with find (F3) and printing.
class Tf_ViewError : public Tf_MotherDialog {
    Q_OBJECT
public:
    Tf_ViewError(const std::filesystem::path& programDir, QWidget* parent = nullptr);

    // Loads the report's lines; raises kz::Error when it cannot.
    void LoadFile(const std::filesystem::path& path);

    QPlainTextEdit* Memo() const { return m_text.Memo(); }
    FindDialog* Find() const { return m_text.Find(); }
    std::unique_ptr<QTextDocument> Report() const { return m_text.Report(); }

private:
    QToolButton* NewPrintButton(const std::filesystem::path& programDir);
    QToolButton* NewFindButtonOnF3();

    ReportTextView m_text;
};

} // namespace gui
