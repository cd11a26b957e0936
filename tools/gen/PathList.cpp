/*
 * Turns a list of files and folders into a list of files, expanding each folder recursively into
 * its regular files.
 */
#include "PathList.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace mt102gen {

std::vector<fs::path> FilesOf(const std::vector<fs::path>& paths)
{
    std::vector<fs::path> files;
    for (const fs::path& path : paths) {
        if (!fs::is_directory(path)) {
            files.push_back(path);
            continue;
        }
        std::vector<fs::path> inFolder;
        for (const auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                inFolder.push_back(entry.path());
        // Sorting makes a folder's order the same on every run, whatever order the directory
        // iterator yields.
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

} // namespace mt102gen
