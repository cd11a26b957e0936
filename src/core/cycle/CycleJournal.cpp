/*
 * Keeps an append-only file of records in the program folder, each one prefixed by its length and
 * a check sum. Append opens the file on first use and writes one framed record. Records reads the
 * file back and stops at the first frame that is cut short or whose sum does not match, so a torn
 * tail is left out. Clear truncates the file through the open descriptor when there is one, and by
 * path otherwise.
 */
#include "CycleJournal.h"

#include "kz/Error.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace cycle {

namespace {

constexpr std::size_t kFrame = 8; // the length and the check sum, 4 bytes each

// Folds each byte in with an xor and then a multiply, so a record cut short or altered almost
// always fails the check.
std::uint32_t CheckSum(std::string_view bytes)
{
    std::uint32_t sum = 2166136261u;
    for (const char c : bytes)
        sum = (sum ^ static_cast<unsigned char>(c)) * 16777619u;
    return sum;
}

// Little-endian: 0x01020304 is written as the bytes 04 03 02 01, and WordAt reads it back the same
// way.
void PutWord(std::string& out, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((word >> (8 * i)) & 0xff));
}

std::uint32_t WordAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return word;
}

} // namespace

CycleJournal::CycleJournal(const fs::path& programDir) : m_path(programDir / ".cycle-journal") {}

std::vector<std::string> CycleJournal::Records() const
{
    std::string bytes;
    std::vector<std::string> records;
    // A journal that is missing or cannot be read yields no records.
    if (data::ReadWholeFile(m_path, bytes) != 0)
        return records;
    const std::string_view all(bytes);
    // The bounds are written as remaining length so the subtraction cannot wrap around; reading
    // stops when fewer than eight bytes remain.
    for (std::size_t at = 0; all.size() - at >= kFrame;) {
        const std::uint32_t size = WordAt(all, at);
        if (all.size() - at - kFrame < size)
            break;
        const std::string_view record = all.substr(at + kFrame, size);
        if (CheckSum(record) != WordAt(all, at + 4))
            break;
        records.emplace_back(record);
        at += kFrame + size;
    }
    return records;
}

bool CycleJournal::Empty() const
{
    std::error_code ec;
    const auto size = fs::file_size(m_path, ec);
    // A file that cannot be sized, for example one that is absent, counts as empty.
    return ec || size == 0;
}

void CycleJournal::Append(std::string_view record)
{
    // A failed open leaves the descriptor negative, so this call throws and the next Append tries
    // to open the file again.
    if (m_file.Get() < 0)
        m_file.Reset(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    std::string framed;
    framed.reserve(kFrame + record.size());
    PutWord(framed, static_cast<std::uint32_t>(record.size()));
    PutWord(framed, CheckSum(record));
    framed.append(record);
    if (m_file.Get() < 0 || data::WriteAll(m_file, framed) != 0)
        throw kz::Error("Не удалось записать файл ", m_path);
}

void CycleJournal::Clear()
{
    // A journal that was never created is already empty, so ENOENT is not treated as an error.
    if (m_file.Get() >= 0 ? ::ftruncate(m_file.Get(), 0) != 0
                          : ::truncate(m_path.c_str(), 0) != 0 && errno != ENOENT)
        throw kz::Error("Не удалось записать файл ", m_path);
}

} // namespace cycle
