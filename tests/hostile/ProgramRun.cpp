/*
 * Helpers for the hostile tests. RunProcess forks and sends the child's standard output and error
 * to files in a folder of its own. It then execs the checker, behind an optional prefix command,
 * with a pinned clock and the given program folder. It waits for the child and reads both files
 * back along with the exit status. FilesBelow lists a tree's regular files in a stable order, so
 * folders can be compared before and after a run. Payment builds an input file, and DeliverAged
 * drops it in with a past modification time.
 */
#include "ProgramRun.h"

#include "Mt102Generator.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hostile {

RunResult RunProcess(const std::string& programDir, const std::vector<std::string>& prefix)
{
    // A folder of this run's own: runs of other tests go on at the same time.
    const data::test::TestFolder outputs;
    const std::string outPath = outputs / "run.out";
    const std::string errPath = outputs / "run.err";
    std::vector<std::string> args = prefix;
    // Prefix words go first, so when the prefix is not empty argv[0] is the prefix command and the
    // checker runs as its argument.
    for (const char* arg : {MT102CHECK, "process", "--now", "2026-12-12T10:00:00", "--program-dir"})
        args.emplace_back(arg);
    args.push_back(programDir);
    // execvp wants a null-terminated array of mutable char*; these pointers reach into args, which
    // must not change size before the exec.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // In the child, a failed redirect or a failed exec ends it with 127 through _exit, which
        // skips exit handlers and flushing of buffers copied by fork.
        if (std::freopen(outPath.c_str(), "w", stdout) == nullptr ||
            std::freopen(errPath.c_str(), "w", stderr) == nullptr)
            ::_exit(127);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunResult result;
    // A crash or signal gives -1, which no normal exit code from 0 to 255 can be.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = data::test::ReadBytes(outPath);
    result.err = data::test::ReadBytes(errPath);
    return result;
}

std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    // symlink_status keeps links out, so a link to a regular file is not listed.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (fs::is_regular_file(entry.symlink_status()))
            files.push_back(fs::relative(entry.path(), folder).string());
    // Sorting removes the dependence on directory order, so two listings compare with ==.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Payment(bool faulty)
{
    mt102gen::Options options;
    if (faulty)
        options.faults = {mt102gen::Fault::BadIin};
    return mt102gen::Generate(options).bytes;
}

void DeliverAged(const std::string& path, const std::string& bytes)
{
    data::test::WriteBytes(path, bytes);
    // The time is set after the write, since writing stamps the file with the current time again.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(5));
}

} // namespace hostile
