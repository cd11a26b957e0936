/*
 * Test doubles for three reader interfaces. Each overrides its one method and keeps what it was
 * given in public fields, so a test can set them beforehand and inspect them afterwards.
 */
#pragma once

#include "swift/reading/MonitorSink.h"
#include "swift_interfaces/ErrorStatsSink.h"
#include "swift_interfaces/RegsSource.h"

#include <string>
#include <vector>

// Collaborators of the reader that remember what they were told.
struct RecordingStats final : swift::ErrorStatsSink {
    // The second argument is dropped. `codes` and `days` grow together, so the same index in both
    // describes one call.
    void CountError(std::string_view code, std::string_view, kz::Date day) override
    {
        codes.emplace_back(code);
        days.push_back(day);
    }
    std::vector<std::string> codes;
    std::vector<kz::Date> days;
};

struct RecordingMonitor final : swift::MonitorSink {
    void AppendToLastLine(std::string_view text) override { line += text; }
    std::string line;
};

struct FixedRegs final : swift::RegsSource {
    // Each call appends the asked-for name before returning, so a test can count and check the
    // lookups. It returns whatever `controlSum` holds, which is empty unless the test set it.
    std::optional<std::uint32_t> TakeRegsControlSum(const std::filesystem::path& fileName) override
    {
        askedFor.push_back(fileName);
        return controlSum;
    }
    std::optional<std::uint32_t> controlSum;
    std::vector<std::string> askedFor;
};
