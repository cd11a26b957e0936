/*
 * Reads one file with the reader under a given variant and condenses what the reader produced into
 * a FileDigest. JournalDigest hashes every label and text it is given, in order, and can keep a
 * readable copy. The recording sinks, AddJournal and ReadWithSum all feed it, so the hash depends
 * on the order of those calls. Read chooses where the delivered control sum comes from, and may
 * read the file twice to obtain the reader's own sum first.
 */
#include "FileDigest.h"

#include "DigestHash.h"
#include "cycle/ReaderOptionsOf.h"
#include "kz/Cp1251Text.h"
#include "swift/SwfReader.h"

#include <cstdio>
#include <optional>

namespace replay {

namespace {

// Control bytes and the backslash escaped, the rest read as 1251.
std::string Readable(std::string_view bytes)
{
    std::string escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal "\r" in the data cannot be mistaken for an
        // escaped CR.
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        } else
            escaped += c;
    }
    // The escapes are plain ASCII, so converting after escaping leaves them intact.
    return kz::Utf8FromCp1251(escaped);
}

std::int64_t DayNo(kz::Date day)
{
    // This gives the number of days since 1970-01-01, so a date hashes and prints as a single
    // integer.
    return std::chrono::sys_days(day).time_since_epoch().count();
}

// Hashes what the reader hands out and, when asked, writes it down readably.
class JournalDigest {
public:
    explicit JournalDigest(bool keepText) : m_keepText(keepText) {}

    // The journal items are hashed, not shown: the report lines show them.
    void AddHidden(std::string_view label, std::string_view text)
    {
        // DigestHash prefixes each piece with its length, so the label and the text cannot run
        // into each other.
        m_hash.Add(label);
        m_hash.Add(text);
    }

    void Add(std::string_view label, std::string_view text)
    {
        AddHidden(label, text);
        if (m_keepText)
            m_text.append("  ").append(label).append(" ").append(Readable(text)).append("\n");
    }

    void AddRecord(const swift::ErrorRecord& record)
    {
        Add("record", record.code + " entry " + std::to_string(record.entryNo) + " item " +
                          std::to_string(record.item) + " day " +
                          std::to_string(DayNo(record.day)));
    }

    std::uint64_t Hash() const { return m_hash.Value(); }
    std::string TakeText() { return std::move(m_text); }

private:
    bool m_keepText;
    DigestHash m_hash;
    std::string m_text;
};

class RecordingMonitor final : public swift::MonitorSink {
public:
    explicit RecordingMonitor(JournalDigest& journal) : m_journal(journal) {}
    // Monitor notes are hashed and, when asked, kept in the readable journal.
    void AppendToLastLine(std::string_view text) override { m_journal.Add("monitor", text); }

private:
    JournalDigest& m_journal;
};

class RecordingStats final : public swift::ErrorStatsSink {
public:
    explicit RecordingStats(JournalDigest& journal) : m_journal(journal) {}
    void CountError(std::string_view code, std::string_view text, kz::Date day) override
    {
        m_journal.Add("counted", std::string(code) + " day " + std::to_string(DayNo(day)));
        m_journal.Add("counted-text", text);
    }

private:
    JournalDigest& m_journal;
};

struct FixedSum final : swift::RegsSource {
    explicit FixedSum(std::optional<std::uint32_t> fixed) : sum(fixed) {}
    // The same sum, or none, is returned whatever file is asked about.
    std::optional<std::uint32_t> TakeRegsControlSum(const std::filesystem::path&) override
    {
        // With std::nullopt the reader sees no delivered sum.
        return sum;
    }
    std::optional<std::uint32_t> sum;
};

std::string VerdictName(swift::FileVerdict verdict)
{
    switch (verdict) {
    case swift::FileVerdict::Accepted:
        return "Accepted";
    case swift::FileVerdict::Rejected:
        return "Rejected";
    case swift::FileVerdict::Unread:
        break;
    }
    return "Unread";
}

void AddJournal(const swift::TSwfReader& reader, JournalDigest& journal)
{
    // The items go into the hash first, then the records, then the counted errors, and then the
    // report lines. Changing this order changes every hash.
    for (const std::string& item : reader.Errors())
        journal.AddHidden("item", item);
    for (const swift::ErrorRecord& record : reader.Records())
        journal.AddRecord(record);
    RecordingStats stats(journal);
    reader.CountCodedErrorsIn(stats);
    const std::string report = reader.ReportText();
    size_t start = 0;
    while (start < report.size()) {
        const size_t end = report.find('\n', start);
        const size_t next = end == std::string::npos ? report.size() : end + 1;
        // Each report line keeps its '\n', so a change in line ends alone still changes the hash.
        journal.Add("report", std::string_view(report).substr(start, next - start));
        start = next;
    }
}

} // namespace

std::string Columns(const FileDigest& d)
{
    char hash[20];
    // Zero-padded to 16 hex digits, so every hash column has the same width.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(d.hash));
    return d.verdict + '\t' + std::to_string(d.errorCount) + '\t' + d.codePage + '\t' +
           (d.paymentKind.empty() ? "-" : Readable(d.paymentKind)) + '\t' +
           std::to_string(d.controlSum) + '\t' + (d.refused ? "refused" : "-") + '\t' + hash;
}

// The clock is fixed, so dates the reader derives from the current time give the same digests on
// every run.
Replayer::Replayer(const std::filesystem::path& configDir, bool keepJournal)
    : m_keepJournal(keepJournal), m_clock(kz::LocalTime(2026, 3, 10, 9, 30)),
      m_fieldTables(configDir)
{
}

FileDigest Replayer::Read(const std::filesystem::path& file, const Variant& variant)
{
    if (variant.regs == RegsSum::BesideFile)
        return ReadWithSum(file, variant, m_regsBeside);
    FixedSum none(std::nullopt);
    // This first pass reads with no delivered sum, only to learn the control sum the reader works
    // out itself.
    const std::uint32_t own = ReadWithSum(file, variant, none).controlSum;
    // For Wrong, the lowest bit of that sum is flipped; for example, 0x1234 becomes 0x1235.
    FixedSum delivered(variant.regs == RegsSum::Matching ? own : own ^ 1U);
    return ReadWithSum(file, variant, delivered);
}

FileDigest Replayer::ReadWithSum(const std::filesystem::path& file, const Variant& variant,
                                 swift::RegsSource& regs)
{
    const swift::ReaderOptions options = cycle::ReaderOptionsOf(variant.settings);
    JournalDigest journal(m_keepJournal);
    RecordingMonitor monitor(journal);
    swift::TSwfReader reader({options, m_clock, monitor, regs, m_fieldTables});
    FileDigest digest;
    try {
        reader.CheckFile(file);
        digest.verdict = VerdictName(reader.Verdict());
    } catch (const std::exception& e) {
        digest.verdict = "Thrown";
        journal.Add("thrown", e.what());
    }
    AddJournal(reader, journal);
    digest.errorCount = reader.ErrorCount();
    digest.codePage = swift::CodePageName(reader.CodePage());
    digest.paymentKind = reader.PaymentKind();
    digest.controlSum = reader.ControlSum();
    digest.refused = reader.Refused();
    // The hash and the text are taken only after AddJournal, so both cover everything the reader
    // produced.
    digest.hash = journal.Hash();
    digest.journal = journal.TakeText();
    return digest;
}

} // namespace replay
