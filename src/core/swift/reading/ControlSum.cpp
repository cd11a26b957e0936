#include "ControlSum.h"

namespace swift {

// Hashes the whole text at once through a fresh ElfHash.
std::uint32_t ControlSumOf(std::string_view text)
{
    ElfHash hash;
    hash.Add(text);
    return hash.Value();
}

} // namespace swift
