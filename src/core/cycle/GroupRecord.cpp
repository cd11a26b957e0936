/*
 * Serialises a GroupRecord to a byte string and back. Writer appends varint numbers and
 * length-prefixed texts, and Reader consumes them in the same order, so each Write and its
 * matching Read must list the fields identically. Encode writes the file count and the files, then
 * the protocol and debug log parts, then the count rows. Decode reads them in that order and
 * accepts the bytes only when they are consumed exactly; any truncation becomes nullopt.
 */
#include "GroupRecord.h"

#include <chrono>
#include <stdexcept>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// Numbers as varints, texts and paths as a length and their bytes.
class Writer {
public:
    void Number(std::uint64_t value)
    {
        // Varint with seven low bits per byte and the high bit set while more bytes follow: 300 is
        // written as 0xAC 0x02.
        for (; value >= 0x80; value >>= 7)
            m_out.push_back(static_cast<char>(value | 0x80));
        m_out.push_back(static_cast<char>(value));
    }
    void Text(std::string_view text)
    {
        // The length comes first, so the text may hold any bytes, zero bytes included.
        Number(text.size());
        m_out.append(text);
    }
    // Stores the path's native byte string unchanged.
    void Path(const fs::path& path) { Text(path.native()); }
    void Day(kz::Date day)
    {
        // Days are stored counted from kFirstDay, which keeps every date from it on non-negative:
        // kFirstDay itself is stored as 0, and the Unix epoch's day as 25569.
        Number(static_cast<std::uint64_t>(std::chrono::sys_days(day).time_since_epoch().count() -
                                          kFirstDay));
    }
    // Moves the buffer out rather than copying it.
    std::string Take() { return std::move(m_out); }

    // The empty date, 30.12.1899, is the earliest a record holds.
    static constexpr long long kFirstDay = -25569;

private:
    std::string m_out;
};

// Reads what Writer wrote; a record cut short raises std::out_of_range.
class Reader {
public:
    explicit Reader(std::string_view in) : m_in(in) {}
    std::uint64_t Number()
    {
        std::uint64_t value = 0;
        // At most ten bytes are read, for shifts 0 to 63; a longer run of continuation bytes
        // raises out_of_range.
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<unsigned char>(Byte());
            value |= std::uint64_t(byte & 0x7f) << shift;
            if (byte < 0x80)
                return value;
        }
        throw std::out_of_range("varint");
    }
    // A negative int was written as its 64-bit two's-complement value, taking ten bytes, and the
    // cast back to int restores it.
    int Integer() { return static_cast<int>(Number()); }
    std::string Text()
    {
        const std::uint64_t size = Number();
        // Checked before substr, which would otherwise clamp a bad length silently instead of
        // failing.
        if (size > m_in.size())
            throw std::out_of_range("text");
        std::string text(m_in.substr(0, size));
        m_in.remove_prefix(size);
        return text;
    }
    fs::path Path() { return fs::path(Text()); }
    kz::Date Day()
    {
        // The inverse of Writer::Day: adds kFirstDay back to the stored count.
        const auto days = static_cast<long long>(Number()) + Writer::kFirstDay;
        return kz::Date{std::chrono::sys_days(std::chrono::days(days))};
    }
    bool AtEnd() const { return m_in.empty(); }

private:
    char Byte()
    {
        // Running out of bytes in the middle of a field is how a cut-short record shows; Decode
        // catches this.
        if (m_in.empty())
            throw std::out_of_range("byte");
        const char byte = m_in.front();
        m_in.remove_prefix(1);
        return byte;
    }

    std::string_view m_in;
};

void Write(Writer& out, const LogPart& log)
{
    out.Path(log.path);
    // The offset is kept so that rewriting the lines lands at the same place when a record is
    // applied again.
    out.Number(log.offset);
    out.Text(log.bytes);
}

LogPart ReadLog(Reader& in)
{
    LogPart log;
    log.path = in.Path();
    log.offset = in.Number();
    log.bytes = in.Text();
    return log;
}

void Write(Writer& out, const FileDecision& file)
{
    out.Path(file.source);
    out.Number(file.identity.device);
    out.Number(file.identity.node);
    out.Path(file.target);
    out.Path(file.report);
    out.Text(file.reportText);
    // The table count goes first, so ReadFile knows how many paths follow.
    out.Number(file.regsTables.size());
    for (const fs::path& table : file.regsTables)
        out.Path(table);
    // received is the last field of each file; ReadFile must end with it too.
    out.Day(file.received);
}

FileDecision ReadFile(Reader& in)
{
    FileDecision file;
    file.source = in.Path();
    file.identity.device = in.Number();
    file.identity.node = in.Number();
    file.target = in.Path();
    file.report = in.Path();
    file.reportText = in.Text();
    // The count read first decides how many paths are read.
    for (std::uint64_t n = in.Number(); n > 0; --n)
        file.regsTables.push_back(in.Path());
    file.received = in.Day();
    return file;
}

void Write(Writer& out, const data::CountRows& counts)
{
    // Each statist row is its four counts, cast to uint64, followed by its day; ReadCounts reads
    // them back in the same order.
    out.Number(counts.statist.size());
    for (const data::StatistRow& row : counts.statist) {
        for (const int value : {row.rec, row.in, row.out, row.err})
            out.Number(static_cast<std::uint64_t>(value));
        out.Day(row.day);
    }
    // The errlog rows follow the statist rows, each led by the row count.
    out.Number(counts.errlog.size());
    for (const data::ErrlogRow& row : counts.errlog) {
        out.Number(static_cast<std::uint64_t>(row.rec));
        out.Number(static_cast<std::uint64_t>(row.count));
        out.Day(row.day);
        out.Text(row.code);
        out.Text(row.name);
    }
}

data::CountRows ReadCounts(Reader& in)
{
    data::CountRows counts;
    for (std::uint64_t n = in.Number(); n > 0; --n) {
        data::StatistRow row{};
        row.rec = in.Integer();
        row.in = in.Integer();
        row.out = in.Integer();
        row.err = in.Integer();
        row.day = in.Day();
        counts.statist.push_back(row);
    }
    for (std::uint64_t n = in.Number(); n > 0; --n) {
        data::ErrlogRow row{};
        row.rec = in.Integer();
        row.count = in.Integer();
        row.day = in.Day();
        row.code = in.Text();
        row.name = in.Text();
        counts.errlog.push_back(std::move(row));
    }
    return counts;
}

} // namespace

std::string Encode(const GroupRecord& group)
{
    Writer out;
    out.Number(group.files.size());
    for (const FileDecision& file : group.files)
        Write(out, file);
    Write(out, group.protocol);
    Write(out, group.debug);
    Write(out, group.counts);
    return out.Take();
}

std::optional<GroupRecord> Decode(std::string_view bytes)
{
    try {
        Reader in(bytes);
        GroupRecord group;
        // A count of n files is followed by exactly n file entries.
        for (std::uint64_t n = in.Number(); n > 0; --n)
            group.files.push_back(ReadFile(in));
        group.protocol = ReadLog(in);
        group.debug = ReadLog(in);
        group.counts = ReadCounts(in);
        // Trailing bytes mean this is not a single whole record, so it is rejected as well.
        if (!in.AtEnd())
            return std::nullopt;
        return group;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace cycle
