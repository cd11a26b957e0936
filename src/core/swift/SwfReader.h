#pragma once

#include "swift/reading/CodePage.h"
#include "swift/reading/ErrorJournal.h"
#include "swift/reading/FieldDescriptor.h"
#include "swift/reading/FileBytes.h"
#include "swift/reading/FileContent.h"
#include "swift/reading/ParsedMessage.h"
#include "swift/reading/ReaderContext.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swift {

// What became of a payment file.
enum class FileVerdict {
    Accepted, // read, no error found
    Rejected, // read, an error found
    Unread,   // not there: nothing was checked
};

// Reads and validates one payment file. Create one reader per file, call
// CheckFile once, then read the results, first of all its verdict.
class TSwfReader {
public:
    explicit TSwfReader(const ReaderContext& context);

    // Validates the file at `fileName` (the path as the report names it). A
    // file that cannot be read, or a field table that cannot be loaded, throws.
    void CheckFile(const std::filesystem::path& fileName);

    int ErrorCount() const { return m_journal.ErrorCount(); }
    // The journal: the lines of the error report in the order added.
    const std::vector<std::string>& Errors() const { return m_journal.Items(); }
    // The errors with their codes and entry numbers, in the order added.
    const std::vector<ErrorRecord>& Records() const { return m_journal.Records(); }
    // The error report as the .err file holds it (CR LF after every item).
    std::string ReportText() const { return m_journal.ReportText(); }
    // Counts the coded errors found (the error statistics table); a dry run
    // does not call it.
    void CountCodedErrorsIn(ErrorStatsSink& stats) const { m_journal.CountCodedErrorsIn(stats); }
    // The value text of a header field, empty when absent; letter case ignored.
    std::string_view HeaderValue(std::string_view name) const;
    swift::CodePage CodePage() const { return m_codePage; }
    const std::string& PaymentKind() const { return m_paymentKind; }
    std::uint32_t ControlSum() const { return m_controlSum; }
    // How many bytes of the file were read.
    std::size_t FileSize() const { return m_bytes.View().size(); }
    bool Refused() const { return m_refused; }
    // A file that did not exist is Unread: its empty journal must not be
    // taken for an accepted file.
    FileVerdict Verdict() const
    {
        if (!m_fileRead)
            return FileVerdict::Unread;
        return ErrorCount() == 0 ? FileVerdict::Accepted : FileVerdict::Rejected;
    }

    const ParsedMessage& Message() const { return m_message; }
    const FieldTable& Fields() const { return m_fieldTable; }

private:
    void DetectCodePage(std::string_view bytes, const ContentScan& scan);
    void ReadStructure(std::string_view bytes, const ContentScan& scan);
    void AddReportHead();
    void AddSummary();
    // Operation kind, purpose code and payment kind; false when no kind fits.
    bool DecidePaymentKind();
    void CheckOperationCodes(std::string_view vo, std::string_view knp);
    void AddPaymentKindBlock(std::string_view vo, std::string_view knp);
    void CompareRegsControlSum();
    void CheckContent();

    ReaderContext m_context;
    ErrorJournal m_journal;
    std::filesystem::path m_fileName;
    FileBytes m_bytes; // the file as read; the parsed fields refer to it
    bool m_fileRead = false;
    ParsedMessage m_message;
    FieldTable m_fieldTable;
    swift::CodePage m_codePage = swift::CodePage::Undecided;
    bool m_refused = false;
    std::string m_paymentKind;
    std::uint32_t m_controlSum = 0;
    std::optional<std::uint32_t> m_regsControlSum;
};

} // namespace swift
