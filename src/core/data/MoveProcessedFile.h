#pragma once

#include <functional>
#include <string>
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
// failed copy leaves nothing behind. Returns the new path, or an empty text
// when DEBUG reported a failure. Raises std::runtime_error with
// "Не удалось скопировать файл " + name or "Не удалось удалить файл " + source.
std::string MoveProcessedFile(const std::string& source, const std::string& target,
                              const std::string& targetFolder, const MoveOptions& options = {});

// The first free name: folder/name, else folder/name_1, folder/name_2, ...
std::string FreeFileName(const std::string& folder, const std::string& name);

} // namespace data
