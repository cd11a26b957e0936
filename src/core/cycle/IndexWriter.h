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

// Writes the files read into the payment index of a program folder on a
// thread of its own, while the caller goes on reading: that thread builds
// each file's record from its reader, writes a batch of about a hundred
// files, or what there is when the caller finishes, in one transaction and
// lets the readers go; a rebuild's index is compacted at
// the end. Its first failure ends the writing: later files are dropped, and
// Finish tells it.
class IndexWriter {
public:
    // A rebuild says how many files it will give, when it knows.
    explicit IndexWriter(std::filesystem::path programDir,
                         payments::IndexUse use = payments::IndexUse::Shared,
                         std::size_t expectedFiles = 0);
    // Finishes first.
    ~IndexWriter();
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    // Both wait while much is still to be written. A file is given as its
    // reader, or already packed by a caller that has cores to spare.
    void Add(std::unique_ptr<const swift::TSwfReader> reader, FilePlace place);
    void Add(payments::PackedFile file);
    // Waits until every file given is written and ends the thread; the
    // failure, if there was one.
    std::optional<kz::UserText> Finish();

private:
    // A reader and its place, or, without a reader, a file packed.
    struct Item {
        std::unique_ptr<const swift::TSwfReader> reader;
        FilePlace place;
        payments::PackedFile packed;
    };

    void Queue(Item item, std::size_t bytes);
    void Work();
    // Runs `step` on the index, keeping its failure.
    template <typename Step> void Try(Step&& step);
    void Write(std::vector<Item>& batch);

    std::filesystem::path m_programDir;
    payments::IndexUse m_use;
    std::size_t m_expectedFiles;
    std::unique_ptr<payments::PaymentIndex> m_index; // the thread's only
    std::mutex m_mutex;
    std::condition_variable m_wake; // a batch came, or the end
    std::condition_variable m_room; // the queue was taken
    std::vector<Item> m_queue;
    std::size_t m_queuedBytes = 0;
    bool m_flush = false; // a caller waits for room: write what there is
    bool m_closing = false;
    std::optional<kz::UserText> m_failure;
    std::thread m_thread;
};

} // namespace cycle
