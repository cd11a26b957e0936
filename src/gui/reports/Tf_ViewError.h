#pragma once

#include "ReportTemplate.h"
#include "dialogs/Tf_MotherDialog.h"

#include <filesystem>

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

    QPlainTextEdit* MemoLogError() const { return m_memo; }
    FindDialog* FindDialog1() const { return m_find; }
    QToolButton* ToolButton1() const { return m_print; }
    std::unique_ptr<QTextDocument> Report() const;

private:
    ReportTemplate m_report;
    QPlainTextEdit* m_memo;
    FindDialog* m_find;
    QToolButton* m_print;
};

} // namespace gui
