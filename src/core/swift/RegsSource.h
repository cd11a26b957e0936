#pragma once

#include <cstdint>
#include <filesystem>

namespace swift {

// The control sum a bank delivers beside a payment file (the REGS table).
class RegsSource {
public:
    virtual ~RegsSource() = default;
    // The control sum for the payment file `fileName`, or -1 when there is none
    // or it cannot be read.
    virtual std::int32_t ReadRegsControlSum(const std::filesystem::path& fileName) = 0;
};

} // namespace swift
