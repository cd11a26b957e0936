#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace data::test {

// A process of its own that holds a file open for writing and writes into it
// only when told, through a pipe, answering each request once it is done; it
// dates the file back after each write, as if it had paused longer than any
// settle time since. A writer still running when the object goes is killed.
class ChildWriter {
public:
    // Starts the writer; it has made the file empty and holds it open on return.
    explicit ChildWriter(const std::filesystem::path& path);
    ~ChildWriter();
    ChildWriter(const ChildWriter&) = delete;
    ChildWriter& operator=(const ChildWriter&) = delete;

    // Appends `bytes` to the file.
    void Write(std::string_view bytes);
    // Closes the file and waits for the writer to end.
    void Close();

private:
    void Request(char what, std::string_view bytes = {});
    // Kills the writer if it still runs.
    void End();
    void AwaitAnswer();

    pid_t m_pid = -1;
    int m_requests = -1;
    int m_answers = -1;
};

} // namespace data::test
