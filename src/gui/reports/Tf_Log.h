#pragma once

#include "ReportTemplate.h"
#include "dialogs/Tf_MotherDialog.h"
#include "kz/Clock.h"

#include <filesystem>

class QDateEdit;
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

    QDateEdit* dt_Log() const { return m_date; }
    QPlainTextEdit* lbLog() const { return m_log; }
    QToolButton* tb_print() const { return m_print; }

    // The report as printed: the template filled with the shown protocol.
    std::unique_ptr<QTextDocument> Report() const;

    // The calendar has closed: the protocol of the editor's day is loaded.
    void dt_LogCloseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::filesystem::path ProtocolPath(QDate day) const;
    void FormCreate(const kz::Clock& clock);

    std::filesystem::path m_dirLog;
    ReportTemplate m_report;
    QDateEdit* m_date;
    QPlainTextEdit* m_log;
    QToolButton* m_print;
    QString m_lastShownDate;
    bool m_closeUpQueued = false;
};

} // namespace gui
