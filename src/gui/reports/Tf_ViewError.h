#pragma once

#include "ReportTemplate.h"
#include "dialogs/Tf_MotherDialog.h"

#include <string>

class QPlainTextEdit;
class QToolButton;

namespace gui {

class FindDialog;

// One error report, with find (F3) and printing.
class Tf_ViewError : public Tf_MotherDialog {
    Q_OBJECT
public:
    Tf_ViewError(const std::string& programDir, QWidget* parent = nullptr);

    // Loads the report's lines; raises std::runtime_error when it cannot.
    void LoadFile(const std::string& path);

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
