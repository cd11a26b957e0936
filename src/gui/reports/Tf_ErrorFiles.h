#pragma once

#include "ReportTemplate.h"
#include "data/UserLog.h"
#include "dialogs/Tf_MotherDialog.h"

#include <filesystem>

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

    QTreeWidget* TreeView1() const { return m_tree; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    QToolButton* tb_Print() const { return m_print; }
    std::unique_ptr<QTextDocument> Report() const;

private:
    void FormCreate();
    void TreeView1Change(QTreeWidgetItem* node);
    void SetPicture(QTreeWidgetItem* node);

    std::filesystem::path m_dirLogErr;
    ReportTemplate m_report;
    const data::UserLog& m_log;
    QTreeWidget* m_tree;
    QPlainTextEdit* m_memo;
    QToolButton* m_print;
};

} // namespace gui
