#include "LocalWriter.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace cycle {

namespace {

// A writer that opens the file while the lease is held waits until it is
// given back; the kernel tells the holder by a signal, SIGIO unless chosen,
// which would end the program. SIGURG is ignored unless handled.
constexpr int kLeaseBreakSignal = SIGURG;

// A client of a network file system grants a lease only on a file the
// server has handed over to it (an NFS delegation, an SMB oplock) and refuses
// it otherwise as if a writer held the file: no answer about writers here.
bool OnNetworkFileSystem(int fd)
{
    constexpr std::uint32_t kNfs = 0x6969;
    constexpr std::uint32_t kSmb = 0x517B;
    constexpr std::uint32_t kCifs = 0xFF534D42;
    constexpr std::uint32_t kSmb2 = 0xFE534D42;
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0)
        return true;
    const auto type = std::uint32_t(info.f_type);
    return type == kNfs || type == kSmb || type == kCifs || type == kSmb2;
}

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
    if (OnNetworkFileSystem(fd))
        writer = LocalWriter::Unseen;
    else if (::fcntl(fd, F_SETSIG, kLeaseBreakSignal) != 0 || ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0)
        writer = WriterOfRefusal(errno);
    else
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    ::close(fd);
    return writer;
}

} // namespace cycle
