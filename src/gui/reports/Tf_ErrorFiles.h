#pragma once

#include "ReportTextView.h"
#include "data/UserLog.h"
#include "dialogs/Tf_MotherDialog.h"

#include <filesystem>
#include <functional>

class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace gui {

// All error reports: the day folders of the error report folder and their
// reports in a tree, the selected report beside it, and printing.
class Tf_ErrorFiles : public Tf_MotherDialog {
    Q_OBJECT
public:
    Tf_ErrorFiles(std::filesystem::path dirLogErr, const std::filesystem::path& programDir,
                  const data::UserLog& log, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_tree; }
    // Adds «Вернуть в обработку» to the tree's context menu: on a report it
    // calls `requeue` with the report's path.
    void AllowRequeue(std::function<void(const std::filesystem::path& report)> requeue);
    QPlainTextEdit* Memo() const { return m_text.Memo(); }
    std::unique_ptr<QTextDocument> Report() const { return m_text.Report(); }

private:
    void SetUpTree();
    QToolButton* NewPrintButton(const std::filesystem::path& programDir);
    QWidget* NewTreeBesideMemo();
    void FillTree();
    void ShowReportOf(QTreeWidgetItem* node);
    void SetPicture(QTreeWidgetItem* node);

    std::filesystem::path m_dirLogErr;
    const data::UserLog& m_log;
    QTreeWidget* m_tree;
    ReportTextView m_text;
};

} // namespace gui
