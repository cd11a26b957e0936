/*
 * Shows the protocol file of one day. The constructor loads today's, and a day picked in the
 * calendar popup is loaded once the popup closes. The close is caught by an event filter on the
 * calendar's window, which queues dt_LogCloseUp. m_closeUpQueued keeps one closing to one load.
 * m_lastShownDate holds the editor's text for the day last shown, and a day without a protocol is
 * reverted to it.
 */
#include "Tf_Log.h"

#include "HintOnMouseMove.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/QtDate.h"
#include "dialogs/QtText.h"
#include "kz/DateFormat.h"
#include "kz/Error.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <filesystem>

namespace gui {

namespace {

// Used both to display the editor's day and to parse its text back in dt_LogCloseUp, so the two
// must stay the same.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

Tf_Log::Tf_Log(std::filesystem::path dirLog, const std::filesystem::path& programDir,
               const kz::Clock& clock, QWidget* parent)
    : Tf_MotherDialog(parent), m_dirLog(std::move(dirLog)), m_date(new QDateEdit(Bevel())),
      m_text(*this, Bevel(), QStringLiteral("lbLog"))
{
    setWindowTitle(QStringLiteral("Протокол работы"));
    SetFrame(Frame::Fixed, true);
    SetHelpTopic(14);
    SetUpDateEdit();
    SetUpMemo();
    m_text.LayOut(NewBar(programDir), Memo());
    HintOnMouseMove(*this, QStringLiteral("Протокол работы"), {Memo()->viewport()});
    ShowToday(clock);
}

void Tf_Log::SetUpDateEdit()
{
    m_date->setObjectName(QStringLiteral("dt_Log"));
    m_date->setDisplayFormat(kDateFormat);
    m_date->setCalendarPopup(true);
    m_date->calendarWidget()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // The calendar is a window of its own: its closing is the close-up.
    m_date->calendarWidget()->window()->installEventFilter(this);
}

void Tf_Log::SetUpMemo()
{
    Memo()->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo()->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    Memo()->setMinimumSize(720, 440);
}

QHBoxLayout* Tf_Log::NewBar(const std::filesystem::path& programDir)
{
    QToolButton* print =
        m_text.NewPrintButton(QStringLiteral("tb_print"), QStringLiteral(" Печать"),
                              ReportTemplate(programDir, "otchet.frf", "REPTEXT"));
    connect(print, &QToolButton::clicked, this, [this] { m_text.Preview(); });
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Протокол работы за :"), Bevel()));
    bar->addWidget(m_date);
    bar->addStretch();
    bar->addWidget(print);
    return bar;
}

std::filesystem::path Tf_Log::ProtocolPath(QDate day) const
{
    // The file name is kz::FormatDate of the day followed by ".log".
    return m_dirLog / (kz::FormatDate(ToDate(day)) + ".log");
}

void Tf_Log::ShowToday(const kz::Clock& clock)
{
    const QDate today = ToQDate(clock.Today());
    const std::filesystem::path path = ProtocolPath(today);
    // The error_code form keeps exists from throwing. When today has no protocol, the memo stays
    // empty and no box is shown, yet today still becomes the day to revert to.
    if (std::error_code ec; std::filesystem::exists(path, ec))
        m_text.ShowFile(path);
    m_date->setDate(today);
    m_lastShownDate = m_date->text();
}

bool Tf_Log::eventFilter(QObject* watched, QEvent* event)
{
    // Loaded once the calendar has finished closing and the editor holds its
    // day. The hide reaches this filter twice (the calendar's own filter and
    // the dialog's key preview): one closing is one load.
    if (event->type() == QEvent::Hide && watched == m_date->calendarWidget()->window() &&
        !m_closeUpQueued) {
        m_closeUpQueued = true;
        QMetaObject::invokeMethod(this, &Tf_Log::dt_LogCloseUp, Qt::QueuedConnection);
    }
    return Tf_MotherDialog::eventFilter(watched, event);
}

// Runs from the event loop: a protocol that cannot be read is told in a box.
void Tf_Log::dt_LogCloseUp()
{
    // Cleared first, so the next closing queues a load even when this one returns early.
    m_closeUpQueued = false;
    const QDate day = QDate::fromString(m_date->text(), kDateFormat);
    const std::filesystem::path path = ProtocolPath(day);
    if (std::error_code ec; !std::filesystem::exists(path, ec)) {
        ShowInfo(QStringLiteral("За данную дату протокол работы отсутствует."),
                 QStringLiteral("Внимание"));
        // A day without a protocol is undone: the editor goes back to the day last shown, which is
        // still in the memo.
        m_date->setDate(QDate::fromString(m_lastShownDate, kDateFormat));
        return;
    }
    try {
        m_text.ShowFile(path);
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
        // After a read failure, m_lastShownDate keeps the earlier day, so a later missing day
        // reverts to that one.
        return;
    }
    m_lastShownDate = m_date->text();
}

} // namespace gui
