#include "FileContent.h"

#include "CodePageDetection.h"
#include "ControlSum.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace swift {

namespace {

// The scan's state between bytes.
struct ScanState {
    bool nulSeen = false;
    bool previousCr = false;
    bool unpaired = false; // a CR without LF after it, or an LF without CR before it
};

void ScanByte(ContentScan& scan, ScanState& state, unsigned char byte, std::size_t pos)
{
    const bool lf = byte == '\n';
    state.unpaired |= lf != state.previousCr;
    state.previousCr = byte == '\r';
    scan.lineFeeds += lf ? 1 : 0;
    scan.holdsTab |= byte == '\t';
    if (byte == 0 && !state.nulSeen) {
        state.nulSeen = true;
        scan.contentSize = pos;
    }
    scan.dosMarkers |= !state.nulSeen && IsDosMarker(byte);
}

#ifdef __SSE2__
// Sixteen bytes at once: the CR and LF bits of a block pair up when every LF
// has a CR just before it and every CR an LF just after it; only bytes of
// 80..AF, where every DOS marker lies, are looked up one by one.
// Answers the block's LF bytes as 0xFF, the others as 0, for counting.
__m128i ScanBlock(ContentScan& scan, ScanState& state, const unsigned char* bytes, std::size_t pos)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const auto mask = [&v](char c) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
    };
    const __m128i lfBytes = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
    const unsigned lf = static_cast<unsigned>(_mm_movemask_epi8(lfBytes));
    const unsigned cr = mask('\r');
    const unsigned nul = mask('\0');
    state.unpaired |= (((cr << 1) | (state.previousCr ? 1u : 0u)) & 0xFFFFu) != lf;
    state.previousCr = (cr & 0x8000u) != 0;
    scan.holdsTab |= mask('\t') != 0;
    const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80)));
    unsigned candidates = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(0x2F)), shifted)));
    if (state.nulSeen)
        candidates = 0;
    if (nul != 0 && !state.nulSeen) {
        state.nulSeen = true;
        const int first = __builtin_ctz(nul);
        scan.contentSize = pos + static_cast<std::size_t>(first);
        candidates &= (1u << first) - 1;
    }
    for (; candidates != 0 && !scan.dosMarkers; candidates &= candidates - 1)
        scan.dosMarkers = IsDosMarker(bytes[__builtin_ctz(candidates)]);
    return lfBytes;
}

// The sum of the sixteen byte counters.
std::size_t SumOfBytes(__m128i counters)
{
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}
#endif

} // namespace

ContentScan ScanContent(std::string_view buffer)
{
    ContentScan scan;
    scan.contentSize = buffer.size();
    ScanState state;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    std::size_t pos = 0;
#ifdef __SSE2__
    // LF bytes counted per place in byte counters, added up before they overflow.
    __m128i lineFeeds = _mm_setzero_si128();
    for (int blocks = 1; pos + 16 <= buffer.size(); pos += 16, ++blocks) {
        lineFeeds = _mm_sub_epi8(lineFeeds, ScanBlock(scan, state, bytes + pos, pos));
        if (blocks % 255 == 0) {
            scan.lineFeeds += SumOfBytes(lineFeeds);
            lineFeeds = _mm_setzero_si128();
        }
    }
    scan.lineFeeds += SumOfBytes(lineFeeds);
#endif
    for (; pos < buffer.size(); ++pos)
        ScanByte(scan, state, bytes[pos], pos);
    scan.crLfLines = !state.nulSeen && !state.unpaired && !state.previousCr &&
                     (buffer.empty() || buffer.back() == '\n');
    return scan;
}

std::string_view ContentBytes(std::string_view buffer)
{
    return buffer.substr(0, buffer.find('\0'));
}

std::uint32_t ContentControlSum(std::string_view buffer)
{
    static constexpr std::string_view lineEnd = "\r\n";
    ElfHash hash;
    ForEachTextLine(ContentBytes(buffer), [&hash](std::string_view line) {
        hash.Add(line);
        hash.Add(lineEnd);
    });
    return hash.Value();
}

} // namespace swift
