#pragma once

#include "ReportTextView.h"
#include "dialogs/Tf_MotherDialog.h"

#include <filesystem>

class QHBoxLayout;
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
    // Selects the line ":21:<number>" that opens the list entry `number` of the
    // shown payment file and scrolls to it; false when the file has none.
    bool GoToEntry(int number);

    QPlainTextEdit* Memo() const { return m_text.Memo(); }
    QRadioButton* DosButton() const { return m_dos; }
    QRadioButton* Kz1048Button() const { return m_kz1048; }
    FindDialog* Find() const { return m_text.Find(); }

private:
    void SetUpMemo();
    void SetUpEncodingButtons();
    QHBoxLayout* NewBar();
    void ShowInChosenEncoding();

    std::filesystem::path m_path;
    ReportTextView m_text;
    QRadioButton* m_dos;
    QRadioButton* m_kz1048;
};

} // namespace gui
