#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace swift {

// Memory for large arrays: blocks of a few megabytes and more come straight
// from the system with huge pages advised, so that filling them faults once
// per 2 MiB rather than once per 4 KiB; smaller ones from the heap.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes) noexcept;

template <typename T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeLarge(p, n * sizeof(T)); }
    template <typename U> bool operator==(const LargeAllocator<U>&) const { return true; }
};

// The bytes of a whole file, read once into memory that is not filled first.
class FileBytes {
public:
    FileBytes() = default;
    std::string_view View() const { return {m_data.get(), m_size}; }

    // Reads the file; throws kz::Error when it cannot be read. `missing` is
    // set, and nothing read, when the file does not exist.
    static FileBytes Load(const std::filesystem::path& path, bool* missing = nullptr);

private:
    struct Free {
        std::size_t size;
        void operator()(char* block) const noexcept { FreeLarge(block, size); }
    };
    std::unique_ptr<char, Free> m_data{nullptr, Free{0}};
    std::size_t m_size = 0;
};

} // namespace swift
