#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace swift {

// The control sum a bank delivers beside a payment file (the REGS table).
class RegsSource {
public:
    virtual ~RegsSource() = default;
    // The control sum for the payment file `fileName`, none when there is no
    // table or it cannot be read. The table is used up: a real run deletes it.
    virtual std::optional<std::uint32_t>
    TakeRegsControlSum(const std::filesystem::path& fileName) = 0;
};

} // namespace swift
