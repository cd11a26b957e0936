#pragma once

#include "SearchKey.h"
#include "Sqlite.h"

#include <cstdint>
#include <span>
#include <vector>

namespace payments {

enum class KeyKind { Iin = 0, Surname = 1 };

// The look-up of the index: sorted runs of postings kept in chunks of about
// a page, so that adding a batch of files writes a few rows however many
// entries it has. Runs of like size merge eight at a time, dropping the
// postings of files no longer indexed; a search looks into a few dozen runs
// at the most. Works within the caller's transaction.
class KeyRuns {
public:
    explicit KeyRuns(SqliteConnection& db);

    // Adds the postings of a batch of files as a new run; sorts them in place.
    void Add(KeyKind kind, std::span<Posting> postings);
    // Merges every run of `kind` into one, as after a rebuild.
    void MergeAll(KeyKind kind);
    // The files of the keys from `from` to `to`, both included, each once.
    std::vector<std::uint32_t> Files(KeyKind kind, const SearchKey& from, const SearchKey& to);

private:
    struct Run {
        std::int64_t id;
        std::int64_t postings;
    };
    std::vector<Run> Runs(KeyKind kind);
    // Appends the postings of `run` to `postings`.
    void ReadInto(std::int64_t run, std::vector<Posting>& postings);
    void Write(KeyKind kind, std::span<const Posting> postings);
    // Replaces `runs` by one run of their postings that lead to files still indexed.
    void Merge(KeyKind kind, std::span<const Run> runs);
    // Merges runs of like size while eight of them are there.
    void MergeLikeSized(KeyKind kind);

    SqliteStatement m_runs;
    SqliteStatement m_addRun;
    SqliteStatement m_addChunk;
    SqliteStatement m_chunks;
    SqliteStatement m_chunksFrom;
    SqliteStatement m_dropChunks;
    SqliteStatement m_dropRun;
    SqliteStatement m_fileIndexed;
};

} // namespace payments
