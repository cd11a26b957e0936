#pragma once

#include "cycle/PaymentIndexUpdate.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace gui {

// The payment index's update as the window runs it: it tells its progress and
// ends early, after the file in hand, once `stop` is set.
using IndexUpdateTask = std::function<cycle::IndexUpdateResult(
    const payments::ProgressCallback& progress, const std::atomic<bool>& stop)>;

// Runs an index update on a thread of its own, so that the window stays in
// use meanwhile; what the update reports arrives in the window's thread as
// signals. The object's end stops the update and waits for it.
class BackgroundIndexUpdate : public QObject {
    Q_OBJECT
public:
    explicit BackgroundIndexUpdate(IndexUpdateTask task, QObject* parent = nullptr);
    ~BackgroundIndexUpdate() override;

    // Starts the update; its signals are connected before, or they may come
    // before anyone listens.
    void Start();

signals:
    // Progress comes as often as the window takes it: a report not yet shown
    // is replaced by the newer one.
    void progressed(qulonglong done, qulonglong total);
    void finished(qulonglong added, qulonglong removed, qulonglong unreadable);
    // The failure told for the window, and as the user log line (Windows-1251).
    void failed(const QString& shown, const QByteArray& logLine);

private:
    void Run();
    void Report(const payments::IndexProgress& progress);

    IndexUpdateTask m_task;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_done{0};
    std::atomic<std::size_t> m_total{0};
    std::atomic<bool> m_reportQueued{false};
    std::unique_ptr<QThread> m_thread;
};

} // namespace gui
