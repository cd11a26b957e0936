#pragma once

#include <random>
#include <string>

namespace mt102gen {

// Makes 1 to 3 cheap edits to the bytes of a payment file, so that a reader
// meets what a generator never writes: a line deleted, doubled or swapped
// with another, a byte flipped, a tag or subfield name in other letter case,
// a TAB or a blank line inserted, a line end cut to LF, the end cut off.
// Draws only from the engine's raw output: the same seed gives the same edits
// on every machine.
std::string Mutate(std::string bytes, std::mt19937& random);

} // namespace mt102gen
