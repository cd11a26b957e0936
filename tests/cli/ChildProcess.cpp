/*
 * Runs a test's command in a forked child. The child's standard output comes back through a pipe,
 * and its standard error goes to a file in the object's own test folder. WaitForLine and Finish
 * both read through ReadSome into m_output, which only grows. m_scanned marks how far WaitForLine
 * has looked, so each line is matched once and a line still missing its newline waits for the next
 * read. Finish reaps the child and sets m_pid to -1, so the destructor kills only a child not yet
 * reaped.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cli::test {

namespace {

// The test's environment with `changes` made, as "NAME=value" entries.
std::vector<std::string> ChangedEnvironment(const std::vector<EnvChange>& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        // A name in `changes` drops the inherited entry whether the change sets or unsets it; a
        // set value is added back below.
        if (std::ranges::none_of(changes, [&](const EnvChange& c) { return c.first == name; }))
            entries.emplace_back(text);
    }
    for (const auto& [name, value] : changes)
        if (value)
            entries.push_back(name + "=" + *value);
    return entries;
}

// The null-terminated array of pointers exec wants.
std::vector<char*> PointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    // The pointers point into `texts`, which must outlive the result and stay unchanged until
    // exec.
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

// Everything the child needs is made before the fork: a test may run threads.
ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::vector<EnvChange>& env)
{
    const std::vector<std::string> environment = ChangedEnvironment(env);
    const std::vector<char*> argv = PointersTo(args);
    const std::vector<char*> envp = PointersTo(environment);
    const std::string errPath = m_folder / "stderr";
    int pipeFds[2];
    // O_CLOEXEC keeps the pipe's ends out of the executed program; the copies dup2 makes on 1 and
    // 2 lack that flag, so they survive exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = ::fork();
    // In the child, status 127 from _exit is what Finish reports when execve fails.
    if (m_pid == 0) {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    m_out = pipeFds[0];
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_out);
}

bool ChildProcess::ReadSome(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A passed deadline ends the read without polling; a negative timeout would make poll wait
    // without end.
    if (left.count() <= 0)
        return false;
    pollfd readable{m_out, POLLIN, 0};
    if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t got = ::read(m_out, buffer, sizeof buffer);
    // Zero means every writer has closed the pipe.
    if (got <= 0)
        return false;
    m_output.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool ChildProcess::WaitForLine(std::string_view text, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (std::size_t end; (end = m_output.find('\n', m_scanned)) != std::string::npos;) {
            const std::string_view line(m_output.data() + m_scanned, end - m_scanned);
            m_scanned = end + 1;
            if (line.find(text) != std::string_view::npos)
                return true;
        }
        if (!ReadSome(deadline))
            return false;
    }
}

void ChildProcess::Signal(int signal) const
{
    ::kill(m_pid, signal);
}

int ChildProcess::Finish(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ReadSome(deadline)) {
    }
    int status = 0;
    // Waits with WNOHANG in 10 ms steps, so a child that never exits still returns -1 at the
    // deadline.
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pid = -1;
    // A child ended by a signal also gives -1, the same as a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::Errors() const
{
    return data::test::ReadBytes(m_folder / "stderr");
}

} // namespace cli::test
