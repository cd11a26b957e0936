#include "IndexWriter.h"

#include "kz/Error.h"
#include "payments/PageCacheBlock.h"
#include "payments/PaymentIndex.h"

#include <utility>

namespace cycle {
namespace {

// About as many bytes of entries waiting at the most, beside one file: the
// caller reads no further ahead of the writer, and little waits in memory.
constexpr std::size_t kQueueLimit = 8 << 20;
// The writer waits for about as many before it writes them in one
// transaction, unless the caller has finished: one commit and one run of the
// look-up for a hundred files of a hundred entries, not for each.
constexpr std::size_t kBatchBytes = 1 << 20;
// The last files expected are written as soon as the writer is free, so that
// the caller's end waits for a few files rather than a whole batch.
constexpr std::size_t kTailFiles = 48;

} // namespace

IndexWriter::IndexWriter(std::filesystem::path programDir, payments::IndexUse use,
                         std::size_t expectedFiles)
    : m_programDir(std::move(programDir)), m_use(use), m_expectedFiles(expectedFiles),
      m_thread([this] { Work(); })
{
}

IndexWriter::~IndexWriter()
{
    Finish();
}

void IndexWriter::Add(ReadFile file)
{
    const std::size_t bytes = file.entryTexts.size();
    std::unique_lock lock(m_mutex);
    const auto fits = [&] {
        return m_queue.empty() || m_queuedBytes + bytes <= kQueueLimit || m_failure.has_value();
    };
    if (!fits()) {
        // What waits is written now, short of a batch: a large file follows.
        m_flush = true;
        m_wake.notify_one();
        m_room.wait(lock, fits);
    }
    if (m_failure)
        return;
    m_queue.push_back(std::move(file));
    m_queuedBytes += bytes;
    ++m_added;
    if (BatchReady())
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
    Try([this] {
        payments::UsePageCacheBlock(m_expectedFiles);
        m_index = std::make_unique<payments::PaymentIndex>(m_programDir, m_use);
        m_index->ExpectFiles(m_expectedFiles);
    });
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return BatchReady() || m_flush || m_closing; });
        if (m_queue.empty())
            break;
        std::vector<ReadFile> batch = std::move(m_queue);
        m_queue.clear();
        m_queuedBytes = 0;
        m_flush = false;
        m_room.notify_all();
        lock.unlock();
        Write(batch);
        batch.clear();
        lock.lock();
    }
    lock.unlock();
    if (m_use == payments::IndexUse::Rebuild)
        Try([this] { m_index->Compact(); });
}

bool IndexWriter::BatchReady() const
{
    const bool inTail = m_expectedFiles != 0 && m_added + kTailFiles >= m_expectedFiles;
    return m_queuedBytes >= kBatchBytes || (inTail && !m_queue.empty());
}

template <typename Step> void IndexWriter::Try(Step&& step)
{
    if (m_failure)
        return;
    try {
        step();
    } catch (const std::exception& e) {
        const std::lock_guard lock(m_mutex);
        m_failure = kz::TextOf(e);
        m_room.notify_all();
    }
}

void IndexWriter::Write(std::vector<ReadFile>& batch)
{
    Try([&] {
        std::vector<payments::PackedFile> packed;
        packed.reserve(batch.size());
        for (ReadFile& file : batch)
            packed.push_back(PackedFileOf(std::move(file)));
        m_index->AddAll(packed);
    });
}

} // namespace cycle
