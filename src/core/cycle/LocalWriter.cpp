#include "LocalWriter.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace cycle {

namespace {

// A writer that opens the file while the lease is held waits until it is
// given back; the kernel tells the holder by a signal, SIGIO unless chosen,
// which would end the program. SIGURG is ignored unless handled.
constexpr int kLeaseBreakSignal = SIGURG;

LocalWriter WriterOfRefusal(int error)
{
    // EAGAIN: open for writing here, or held under a write lease (a file
    // server caching a client's writes), which the non-blocking open meets
    // as EWOULDBLOCK.
    return error == EAGAIN || error == EWOULDBLOCK ? LocalWriter::Present : LocalWriter::Unseen;
}

} // namespace

LocalWriter FindLocalWriter(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return WriterOfRefusal(errno);
    LocalWriter writer = LocalWriter::None;
    if (::fcntl(fd, F_SETSIG, kLeaseBreakSignal) != 0 || ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0)
        writer = WriterOfRefusal(errno);
    else
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    ::close(fd);
    return writer;
}

} // namespace cycle
