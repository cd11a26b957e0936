#pragma once

#include "support/TestFolder.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace cli::test {

// A change of the child's environment: a value to set, or nothing to unset.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

// A command run in a process of its own. Its standard output is read as it
// comes; its standard error goes to a file read at the end. A child still
// running when the object goes is killed.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args,
                          const std::vector<EnvChange>& env = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads output until a line holding `text` has come; false when the output
    // ends or `timeout` passes first.
    bool WaitForLine(std::string_view text,
                     std::chrono::seconds timeout = std::chrono::seconds(60));
    void Signal(int signal) const;
    // Reads the rest of the output and waits for the end: the exit status, or
    // -1 when the child did not exit by itself within `timeout`.
    int Finish(std::chrono::seconds timeout = std::chrono::seconds(120));

    // Everything read from standard output so far.
    const std::string& Output() const { return m_output; }
    std::string Errors() const;

private:
    // Reads what is there, waiting at most until `deadline`; false at the end
    // of the output or the deadline.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    data::test::TestFolder m_folder;
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
    std::size_t m_scanned = 0;
};

} // namespace cli::test
