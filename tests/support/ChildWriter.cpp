/*
 * Runs a forked child process that holds a file open and writes into it only on request, so a test
 * controls exactly when bytes land and when the file closes. The parent sends one command byte per
 * request over one pipe: 'w' followed by a 64-bit length and that many bytes, or 'c' alone to
 * close. The child answers on a second pipe with one byte, '+' or '!', once after opening and once
 * per request, and after each write sets both file times into the past. The parent waits for every
 * answer with a timeout. End closes both pipe ends and, while the pid is still positive, kills and
 * reaps the child.
 */
#include "ChildWriter.h"

#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace data::test {

namespace {

constexpr char kWrite = 'w';
constexpr char kClose = 'c';
constexpr char kDone = '+';
constexpr char kFailed = '!';
// Past the cycle's settle time of a second.
constexpr time_t kDatedBack = 5;
// Sixty seconds: how long poll waits for any one answer before AwaitAnswer throws.
constexpr int kAnswerTimeoutMs = 60'000;

// Loops because a pipe read may return fewer bytes than asked. It returns false on end of input
// (0) or error, so a parent that closed its end stops the child's loop.
bool ReadAll(int fd, void* data, std::size_t size)
{
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got <= 0)
            return false;
        at += got;
        size -= std::size_t(got);
    }
    return true;
}

// Loops because a write may accept only part of the buffer. It returns false on error or a
// zero-byte write.
bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(fd, at, size);
        if (put <= 0)
            return false;
        at += put;
        size -= std::size_t(put);
    }
    return true;
}

// Copies `size` bytes of the request into the file and dates it back.
bool CopyIntoFile(int requests, int file, std::uint64_t size)
{
    char buffer[4096];
    while (size > 0) {
        // Moves the data in chunks of at most 4096 bytes; 10000 bytes go as 4096, 4096 and 1808.
        const std::size_t part = size < sizeof buffer ? std::size_t(size) : sizeof buffer;
        if (!ReadAll(requests, buffer, part) || !WriteAll(file, buffer, part))
            return false;
        size -= part;
    }
    // times[0] is the access time and times[1] the modification time; both become now minus
    // kDatedBack seconds.
    timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= kDatedBack;
    times[1] = times[0];
    return ::futimens(file, times) == 0;
}

// The child's whole life: only calls that are safe after a fork.
[[noreturn]] void Serve(const char* path, int requests, int answers)
{
    // O_TRUNC empties any existing file, and O_CLOEXEC keeps the descriptor from passing to
    // programs the child might exec.
    const int file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // This first answer reports whether the open succeeded; the constructor's AwaitAnswer consumes
    // it.
    char answer = file >= 0 ? kDone : kFailed;
    WriteAll(answers, &answer, 1);
    // The loop ends when the open failed, or when the request pipe reaches end of input because
    // the parent closed it.
    for (char what; file >= 0 && ReadAll(requests, &what, 1);) {
        std::uint64_t size = 0;
        if (what == kClose) {
            answer = ::close(file) == 0 ? kDone : kFailed;
            WriteAll(answers, &answer, 1);
            break;
        }
        // Any command byte other than kClose is taken as a write.
        const bool written =
            ReadAll(requests, &size, sizeof size) && CopyIntoFile(requests, file, size);
        answer = written ? kDone : kFailed;
        WriteAll(answers, &answer, 1);
    }
    ::_exit(0);
}

} // namespace

ChildWriter::ChildWriter(const std::filesystem::path& path)
{
    int requests[2];
    int answers[2];
    if (::pipe2(requests, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The child never returns here: Serve is noreturn and ends in _exit.
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(requests[1]);
        ::close(answers[0]);
        // The child keeps only the read end of the requests and the write end of the answers.
        Serve(path.c_str(), requests[0], answers[1]);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    // The parent keeps the opposite ends: it writes requests and reads answers.
    m_requests = requests[1];
    m_answers = answers[0];
    try {
        // A failed fork leaves m_pid negative, so End only closes the pipes.
        if (m_pid < 0)
            throw std::runtime_error("fork failed");
        AwaitAnswer();
    } catch (...) {
        // A constructor that throws gets no destructor call, so End runs here before the exception
        // is rethrown.
        End();
        throw;
    }
}

ChildWriter::~ChildWriter()
{
    End();
}

void ChildWriter::End()
{
    ::close(m_requests);
    ::close(m_answers);
    // After Close sets m_pid to -1, the child it already reaped is not killed or waited for again.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void ChildWriter::Write(std::string_view bytes)
{
    Request(kWrite, bytes);
}

void ChildWriter::Close()
{
    Request(kClose);
    ::waitpid(m_pid, nullptr, 0);
    // Marks the child as reaped so that the destructor's End skips kill and waitpid.
    m_pid = -1;
}

void ChildWriter::Request(char what, std::string_view bytes)
{
    // The length goes as a fixed 64-bit value because the child reads exactly
    // sizeof(std::uint64_t) bytes.
    const std::uint64_t size = bytes.size();
    // A close request is the command byte alone. A write request is the byte, the length, then the
    // bytes.
    const bool sent = WriteAll(m_requests, &what, 1) &&
                      (what == kClose || (WriteAll(m_requests, &size, sizeof size) &&
                                          WriteAll(m_requests, bytes.data(), bytes.size())));
    if (!sent)
        throw std::runtime_error("the writer is gone");
    AwaitAnswer();
}

void ChildWriter::AwaitAnswer()
{
    // poll returns 1 once the answer end is readable or hung up, 0 on timeout and -1 on error;
    // only 1 goes on to the read.
    pollfd ready{m_answers, POLLIN, 0};
    // Starts as the failure byte so that a read which fails also counts as a failed answer.
    char answer = kFailed;
    if (::poll(&ready, 1, kAnswerTimeoutMs) != 1 || !ReadAll(m_answers, &answer, 1) ||
        answer != kDone)
        throw std::runtime_error("the writer failed");
}

} // namespace data::test
