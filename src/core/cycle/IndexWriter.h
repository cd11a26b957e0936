#pragma once

#include "PackedFileOf.h"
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

// Packs the files read and writes them into the payment index of a program
// folder on a thread of its own, while the caller goes on reading: a batch of
// about a hundred files in one transaction, the last files expected as soon
// as the writer is free; a rebuild's index is compacted at the end. Its first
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
    void Add(ReadFile file);
    // Waits until every file given is written and ends the thread; the
    // failure, if there was one.
    std::optional<kz::UserText> Finish();

private:
    void Work();
    // Under the lock: enough waits for a transaction, or the files are the last ones.
    bool BatchReady() const;
    // Runs `step` on the index, keeping its failure.
    template <typename Step> void Try(Step&& step);
    void Write(std::vector<ReadFile>& batch);

    std::filesystem::path m_programDir;
    payments::IndexUse m_use;
    std::size_t m_expectedFiles;
    std::unique_ptr<payments::PaymentIndex> m_index; // the thread's only
    std::mutex m_mutex;
    std::condition_variable m_wake; // a batch came, or the end
    std::condition_variable m_room; // the queue was taken
    std::vector<ReadFile> m_queue;
    std::size_t m_queuedBytes = 0;
    std::size_t m_added = 0;
    bool m_flush = false; // a caller waits for room: write what there is
    bool m_closing = false;
    std::optional<kz::UserText> m_failure;
    std::thread m_thread;
};

} // namespace cycle
