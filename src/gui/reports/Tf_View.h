#pragma once

#include "dialogs/Tf_MotherDialog.h"

#include <filesystem>

class QPlainTextEdit;
class QRadioButton;

namespace gui {

class FindDialog;

// Any text file, normally a payment file, shown as KZ-1048 or as DOS (866)
// text and searched; the file is read afresh on every change of encoding.
class Tf_View : public Tf_MotherDialog {
    Q_OBJECT
public:
    explicit Tf_View(QWidget* parent = nullptr);

    // Shows the file at `path` in the chosen encoding; raises
    // kz::Error when an existing file cannot be read.
    void ShowFile(const std::filesystem::path& path);

    QPlainTextEdit* Memo() const { return m_memo; }
    QRadioButton* r_DOS() const { return m_dos; }
    QRadioButton* r_1048() const { return m_kz1048; }
    FindDialog* FindDialog1() const { return m_find; }

private:
    void r_DOSClick();

    std::filesystem::path m_path;
    QPlainTextEdit* m_memo;
    QRadioButton* m_dos;
    QRadioButton* m_kz1048;
    FindDialog* m_find;
};

} // namespace gui
