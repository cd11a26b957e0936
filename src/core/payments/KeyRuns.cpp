/*
 * Stores key-to-file postings in SQLite as sorted runs, each cut into chunk rows of up to 190
 * postings that are keyed by their first key. Add sorts a batch, writes it as one run, then merges
 * any size class that has gathered eight runs. Merge reads those runs back, merges them in memory,
 * drops postings whose file row is gone and writes one run, which can cascade into the next class.
 * Files reads, for each run, only the chunks that can hold the key range. All statements are
 * prepared once on the caller's connection.
 */
#include "KeyRuns.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <unordered_map>

namespace payments {
namespace {

// A posting is laid out as the key's bytes followed by a four-byte file id.
constexpr std::size_t kPostingBytes = sizeof(SearchKey) + 4;
// A chunk and its row stay within one page of 4 KB.
constexpr std::size_t kChunkPostings = 190;
// Runs of one size class merge when this many have gathered.
constexpr std::size_t kMergeFanIn = 8;

std::string_view KeyBytes(const SearchKey& key)
{
    return {reinterpret_cast<const char*>(key.data()), key.size()};
}

void PutBigEndian(std::uint64_t value, char* out)
{
    for (int i = 7; i >= 0; --i, value >>= 8)
        out[i] = static_cast<char>(value);
}

std::string Chunk(std::span<const Posting> postings)
{
    std::string chunk(postings.size() * kPostingBytes, '\0');
    char* out = chunk.data();
    for (const Posting& posting : postings) {
        // high and low are written most significant byte first, and the file id least significant
        // byte first. ForEachPosting copies the key bytes back as they stand.
        PutBigEndian(posting.high, out);
        PutBigEndian(posting.low, out + 8);
        for (int shift = 0; shift < 32; shift += 8)
            out[16 + std::size_t(shift / 8)] = char(posting.file >> shift);
        out += kPostingBytes;
    }
    return chunk;
}

// Calls `each` with every posting of a chunk.
template <typename Each> void ForEachPosting(std::string_view chunk, Each&& each)
{
    // A trailing part shorter than one posting is ignored.
    for (std::size_t at = 0; at + kPostingBytes <= chunk.size(); at += kPostingBytes) {
        SearchKey key;
        std::memcpy(key.data(), chunk.data() + at, key.size());
        std::uint32_t file = 0;
        for (int shift = 0; shift < 32; shift += 8)
            file |= std::uint32_t(
                        static_cast<unsigned char>(chunk[at + key.size() + std::size_t(shift / 8)]))
                    << shift;
        each(Posting(key, file));
    }
}

// The size class of a run: postings up to 8, 64, 512, ...
int SizeClass(std::int64_t postings)
{
    // Classes step by three bits of width: 1-7 postings are class 1, 8-63 are class 2 and 64-511
    // are class 3. Zero counts as one.
    return (std::bit_width(std::uint64_t(std::max<std::int64_t>(postings, 1))) + 2) / 3;
}

} // namespace

KeyRuns::KeyRuns(SqliteConnection& db)
    : m_runs(db, "SELECT id, postings FROM runs WHERE kind = ?1"),
      m_addRun(db, "INSERT INTO runs(kind, postings) VALUES(?1, ?2) RETURNING id"),
      m_addChunk(db, "INSERT INTO chunks(run, first, postings) VALUES(?1, ?2, ?3)"),
      m_chunks(db, "SELECT postings FROM chunks WHERE run = ?1 ORDER BY first"),
      // From the last chunk that begins below the first key: postings of that
      // key may end it, however many chunks after it begin with the key.
      m_chunksFrom(db, "SELECT postings FROM chunks WHERE run = ?1 AND first <= ?3 AND first >= "
                       "ifnull((SELECT max(first) FROM chunks WHERE run = ?1 AND first < ?2), "
                       "x'') ORDER BY first"),
      m_dropChunks(db, "DELETE FROM chunks WHERE run = ?1"),
      m_dropRun(db, "DELETE FROM runs WHERE id = ?1"),
      m_fileIndexed(db, "SELECT 1 FROM files WHERE id = ?1")
{
}

void KeyRuns::Add(KeyKind kind, std::span<Posting> postings)
{
    SortPostings(postings);
    // Duplicate postings in one batch collapse here. std::unique works only because the sort
    // brought equal postings together.
    const auto distinct = std::unique(postings.begin(), postings.end()) - postings.begin();
    if (distinct == 0)
        return;
    Write(kind, postings.first(std::size_t(distinct)));
    MergeLikeSized(kind);
}

void KeyRuns::MergeAll(KeyKind kind)
{
    const std::vector<Run> runs = Runs(kind);
    if (runs.size() > 1)
        Merge(kind, runs);
}

std::vector<std::uint32_t> KeyRuns::Files(KeyKind kind, const SearchKey& from, const SearchKey& to)
{
    // File ids 0 and UINT32_MAX bound the postings, so every file of the first and last key falls
    // inside the range.
    const Posting low(from, 0);
    const Posting high(to, UINT32_MAX);
    std::vector<std::uint32_t> files;
    for (const Run& run : Runs(kind)) {
        m_chunksFrom.Bind(1, run.id).BindBlob(2, KeyBytes(from)).BindBlob(3, KeyBytes(to));
        while (m_chunksFrom.Step())
            ForEachPosting(m_chunksFrom.Bytes(0), [&](const Posting& posting) {
                if (posting >= low && posting <= high)
                    files.push_back(posting.file);
            });
    }
    // A file may appear in several runs or under several keys, hence the sort and unique.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::vector<KeyRuns::Run> KeyRuns::Runs(KeyKind kind)
{
    std::vector<Run> runs;
    m_runs.Bind(1, static_cast<int>(kind));
    while (m_runs.Step())
        runs.push_back({m_runs.Integer(0), m_runs.Integer(1)});
    return runs;
}

void KeyRuns::ReadInto(std::int64_t run, std::vector<Posting>& postings)
{
    m_chunks.Bind(1, run);
    while (m_chunks.Step())
        ForEachPosting(m_chunks.Bytes(0),
                       [&](const Posting& posting) { postings.push_back(posting); });
}

void KeyRuns::Write(KeyKind kind, std::span<const Posting> postings)
{
    m_addRun.Bind(1, static_cast<int>(kind)).Bind(2, std::int64_t(postings.size()));
    m_addRun.Step();
    const std::int64_t run = m_addRun.Integer(0);
    m_addRun.Reset();
    // For example, 400 postings give chunks of 190, 190 and 20, each row keyed by its first
    // posting's key for the range search.
    for (std::size_t first = 0; first < postings.size(); first += kChunkPostings) {
        const auto chunk =
            postings.subspan(first, std::min(kChunkPostings, postings.size() - first));
        const std::string bytes = Chunk(chunk);
        const SearchKey firstKey = chunk.front().Key();
        m_addChunk.Bind(1, run).BindBlob(2, KeyBytes(firstKey)).BindBlob(3, bytes).Run();
    }
}

void KeyRuns::Merge(KeyKind kind, std::span<const Run> runs)
{
    std::vector<Posting> postings;
    std::int64_t total = 0;
    for (const Run& run : runs)
        total += run.postings;
    postings.reserve(std::size_t(total));
    for (const Run& run : runs) {
        const std::size_t sorted = postings.size();
        ReadInto(run.id, postings);
        // Each run is already sorted, so merging it with the sorted prefix keeps the whole vector
        // sorted without a full sort.
        std::inplace_merge(postings.begin(), postings.begin() + std::ptrdiff_t(sorted),
                           postings.end());
        // The old rows are deleted once read; the merged run written below replaces them.
        m_dropChunks.Bind(1, run.id).Run();
        m_dropRun.Bind(1, run.id).Run();
    }
    std::unordered_map<std::uint32_t, bool> indexed;
    std::erase_if(postings, [&](const Posting& posting) {
        // The files table is queried once for each distinct file; later postings of that file
        // reuse the cached answer.
        const auto [known, added] = indexed.try_emplace(posting.file);
        if (added) {
            m_fileIndexed.Bind(1, posting.file);
            known->second = m_fileIndexed.Step();
            m_fileIndexed.Reset();
        }
        return !known->second;
    });
    // Postings repeated across the merged runs are adjacent after the merges and collapse to one.
    postings.erase(std::unique(postings.begin(), postings.end()), postings.end());
    Write(kind, postings);
    MergeLikeSized(kind);
}

void KeyRuns::MergeLikeSized(KeyKind kind)
{
    std::map<int, std::vector<Run>> bySize;
    for (const Run& run : Runs(kind))
        bySize[SizeClass(run.postings)].push_back(run);
    // std::map visits size classes smallest first, so the smallest full class is merged first.
    for (const auto& [sizeClass, runs] : bySize)
        if (runs.size() >= kMergeFanIn) {
            Merge(kind, runs); // adds the merged run, and merges again as needed
            return;
        }
}

} // namespace payments
