#include "BackgroundIndexUpdate.h"

#include "dialogs/QtText.h"
#include "kz/Error.h"

#include <QThread>

namespace gui {

BackgroundIndexUpdate::BackgroundIndexUpdate(IndexUpdateTask task, QObject* parent)
    : QObject(parent), m_task(std::move(task)), m_thread(QThread::create([this] { Run(); }))
{
}

void BackgroundIndexUpdate::Start()
{
    m_thread->start(QThread::LowPriority);
}

BackgroundIndexUpdate::~BackgroundIndexUpdate()
{
    m_stop = true;
    m_thread->wait();
}

// On the update's thread: whatever it raises is told, never thrown further.
void BackgroundIndexUpdate::Run()
{
    try {
        const cycle::IndexUpdateResult result =
            m_task([this](const payments::IndexProgress& progress) { Report(progress); }, m_stop);
        emit finished(result.added, result.removed, result.unreadable);
    } catch (const std::exception& e) {
        const kz::UserText text = kz::TextOf(e);
        emit failed(
            FromUserText(text),
            QByteArray::fromStdString(
                (kz::UserText("Обновление индекса платежей. \r\nОШИБКА: ") + text).Cp1251()));
    }
}

// A file at a time may be thousands of reports: one waits in the window's
// queue at most, and it shows the newest figures when it is taken.
void BackgroundIndexUpdate::Report(const payments::IndexProgress& progress)
{
    m_done = progress.done;
    m_total = progress.total;
    if (m_reportQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reportQueued = false;
            emit progressed(m_done, m_total);
        },
        Qt::QueuedConnection);
}

} // namespace gui
