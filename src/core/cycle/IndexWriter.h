#pragma once

#include "kz/UserText.h"
#include "payments/PaymentRecord.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace payments {
class PaymentIndex;
}

namespace cycle {

// Writes records into the payment index of a program folder on a thread of
// its own, each batch that has gathered in one transaction, while the caller
// goes on reading files. The index is opened at the first batch. Its first
// failure ends the writing: later records are dropped, and Finish tells it.
class IndexWriter {
public:
    explicit IndexWriter(std::filesystem::path programDir);
    // Finishes first.
    ~IndexWriter();
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    // Waits while many records are still to be written.
    void Add(payments::IndexedFile file);
    // Waits until every record given is written and ends the thread; the
    // failure, if there was one.
    std::optional<kz::UserText> Finish();

private:
    void Work();
    void Write(const std::vector<payments::IndexedFile>& batch);

    std::filesystem::path m_programDir;
    std::unique_ptr<payments::PaymentIndex> m_index; // the thread's only
    std::mutex m_mutex;
    std::condition_variable m_wake; // records came, or the end
    std::condition_variable m_room; // the queue was taken
    std::vector<payments::IndexedFile> m_queue;
    bool m_closing = false;
    std::optional<kz::UserText> m_failure;
    std::thread m_thread;
};

} // namespace cycle
