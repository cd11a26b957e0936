#pragma once

#include "kz/UserText.h"
#include "payments/PaymentIndex.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cycle {

// Writes the files read, packed by the caller, into the payment index of a
// program folder on a thread of its own, while the caller goes on reading: a
// batch of about a hundred files, or what there is when the caller finishes,
// in one transaction; a rebuild's index is compacted at the end. Its first
// failure ends the writing: later files are dropped, and Finish tells it.
class IndexWriter {
public:
    // The caller says how many files it will give, when it knows: a rebuild
    // makes room for their look-up, and the page cache's memory is sized.
    explicit IndexWriter(std::filesystem::path programDir,
                         payments::IndexUse use = payments::IndexUse::Shared,
                         std::size_t expectedFiles = 0);
    // Finishes first.
    ~IndexWriter();
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    // Waits while much is still to be written.
    void Add(payments::PackedFile file);
    // Waits until every file given is written and ends the thread; the
    // failure, if there was one.
    std::optional<kz::UserText> Finish();

private:
    void Work();
    // Runs `step` on the index, keeping its failure.
    template <typename Step> void Try(Step&& step);
    void Write(const std::vector<payments::PackedFile>& batch);

    std::filesystem::path m_programDir;
    payments::IndexUse m_use;
    std::size_t m_expectedFiles;
    std::unique_ptr<payments::PaymentIndex> m_index; // the thread's only
    std::mutex m_mutex;
    std::condition_variable m_wake; // a batch came, or the end
    std::condition_variable m_room; // the queue was taken
    std::vector<payments::PackedFile> m_queue;
    std::size_t m_queuedBytes = 0;
    bool m_flush = false; // a caller waits for room: write what there is
    bool m_closing = false;
    std::optional<kz::UserText> m_failure;
    std::thread m_thread;
};

} // namespace cycle
