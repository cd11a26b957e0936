#pragma once

#include "ReportTextView.h"
#include "dialogs/Tf_MotherDialog.h"
#include "kz/Clock.h"

#include <filesystem>

class QDateEdit;
class QHBoxLayout;
class QPlainTextEdit;
class QToolButton;

namespace gui {

// The work protocol of one day, dd.mm.yyyy.log in the protocol folder: today's
// when the window opens, another day's when the user picks it in the calendar.
class Tf_Log : public Tf_MotherDialog {
    Q_OBJECT
public:
    // `dirLog` is the protocol folder, `programDir` the program folder with
    // its print templates.
    Tf_Log(std::filesystem::path dirLog, const std::filesystem::path& programDir,
           const kz::Clock& clock, QWidget* parent = nullptr);

    QDateEdit* DateEdit() const { return m_date; }
    QPlainTextEdit* Memo() const { return m_text.Memo(); }

    // The report as printed: the template filled with the shown protocol.
    std::unique_ptr<QTextDocument> Report() const { return m_text.Report(); }

    // The calendar has closed: the protocol of the editor's day is loaded.
    void dt_LogCloseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpDateEdit();
    void SetUpMemo();
    QHBoxLayout* NewBar(const std::filesystem::path& programDir);
    std::filesystem::path ProtocolPath(QDate day) const;
    void ShowToday(const kz::Clock& clock);

    std::filesystem::path m_dirLog;
    QDateEdit* m_date;
    ReportTextView m_text;
    QString m_lastShownDate;
    bool m_closeUpQueued = false;
};

} // namespace gui
