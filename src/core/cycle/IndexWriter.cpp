#include "IndexWriter.h"

#include "kz/Error.h"
#include "payments/PaymentIndex.h"

namespace cycle {
namespace {

// Records waiting at the most: the cycle reads no further ahead of the writer.
constexpr std::size_t kQueueLimit = 256;

} // namespace

IndexWriter::IndexWriter(std::filesystem::path programDir)
    : m_programDir(std::move(programDir)), m_thread([this] { Work(); })
{
}

IndexWriter::~IndexWriter()
{
    Finish();
}

void IndexWriter::Add(payments::IndexedFile file)
{
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [this] { return m_queue.size() < kQueueLimit || m_failure.has_value(); });
    if (m_failure)
        return;
    m_queue.push_back(std::move(file));
    m_wake.notify_one();
}

std::optional<kz::UserText> IndexWriter::Finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    return m_failure;
}

void IndexWriter::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_queue.empty() || m_closing; });
        if (m_queue.empty())
            return;
        std::vector<payments::IndexedFile> batch = std::move(m_queue);
        m_queue.clear();
        m_room.notify_all();
        lock.unlock();
        Write(batch);
        batch.clear(); // freed here, not on the reading thread
        lock.lock();
    }
}

void IndexWriter::Write(const std::vector<payments::IndexedFile>& batch)
{
    if (m_failure)
        return;
    try {
        if (!m_index)
            m_index = std::make_unique<payments::PaymentIndex>(m_programDir);
        m_index->AddAll(batch);
    } catch (const std::exception& e) {
        const std::lock_guard lock(m_mutex);
        m_failure = kz::TextOf(e);
        m_room.notify_all();
    }
}

} // namespace cycle
