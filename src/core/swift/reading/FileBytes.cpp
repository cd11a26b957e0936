/*
 * Takes large blocks from anonymous mappings and small ones from malloc, and loads a whole file
 * into such a block. FreeLarge must get the same size that AllocateLarge got, because that size
 * alone decides between free and munmap; FileBytes keeps it in its deleter for this reason.
 */
#include "FileBytes.h"

#include "kz/Error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace swift {

namespace {

constexpr std::size_t kLargeBlock = 4u << 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

void* AllocateLarge(std::size_t bytes)
{
    if (bytes < kLargeBlock) {
        // A zero-byte request asks for one byte, since malloc(0) may return null, which would be
        // taken for a failure.
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
            return block;
        throw std::bad_alloc();
    }
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(block, bytes, MADV_HUGEPAGE); // a hint: without huge pages all still works
    return block;
}

void FreeLarge(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    if (bytes < kLargeBlock)
        std::free(block);
    else
        ::munmap(block, bytes);
}

FileBytes FileBytes::Load(const std::filesystem::path& path, bool* missing)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // errno is read right after open fails. Only a missing file or path component is reported
    // through missing; any other failure throws below.
    if (file.Get() < 0 && missing != nullptr && (errno == ENOENT || errno == ENOTDIR)) {
        *missing = true;
        return {};
    }
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || S_ISDIR(info.st_mode))
        throw kz::Error("Не удалось прочитать файл ", path);
    FileBytes bytes;
    // The file is read only up to the size fstat reported, so bytes added to it meanwhile are not
    // read.
    const auto size = static_cast<std::size_t>(info.st_size);
    bytes.m_data = std::unique_ptr<char, Free>(static_cast<char*>(AllocateLarge(size)), Free{size});
    while (bytes.m_size < size) {
        const ssize_t got =
            ::read(file.Get(), bytes.m_data.get() + bytes.m_size, size - bytes.m_size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) // shorter than its size said, or unreadable
            throw kz::Error("Не удалось прочитать файл ", path);
        bytes.m_size += static_cast<std::size_t>(got);
    }
    return bytes;
}

} // namespace swift
