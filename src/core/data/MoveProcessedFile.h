#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace data {

struct MoveOptions {
    // With DEBUG on a failure is not raised: the system's error text goes to
    // this callback (the cycle writes it to the debug log and stops processing).
    bool debug = false;
    std::function<void(std::string_view systemErrorText)> onDebugFailure;
    // Takes the copy path even on one file system (tests).
    bool forceCopy = false;
};

// Moves a processed payment file into `targetFolder` (created when missing)
// under the file-name part of `target`, or that name + "_N" with the first
// free N. On one file system the file is renamed; otherwise it is copied to a
// temporary name in the target folder, flushed to disk, renamed to the free
// name, and only then is the source deleted, so the file is never lost and a
// failed copy leaves nothing behind. Returns the path the file was moved to,
// also when the copy is in place and DEBUG reported that the source could not
// be deleted; an empty path when DEBUG reported that the copy failed.
// Raises kz::Error with "Не удалось скопировать файл " + name or
// "Не удалось удалить файл " + source.
std::filesystem::path MoveProcessedFile(const std::filesystem::path& source,
                                        const std::filesystem::path& target,
                                        const std::filesystem::path& targetFolder,
                                        const MoveOptions& options = {});

} // namespace data
