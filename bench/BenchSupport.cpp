/*
 * Helpers shared by the benchmark programs. RunChild spawns a command with its standard output
 * sent to /dev/null, waits for it, and returns its wall time, exit status and the peak resident
 * size reported by wait4. Generate empties the output folder and runs the generator through
 * RunChild, ending the process when the generator fails. FilesIn lists a folder in name order, and
 * Backdate moves modification times five seconds into the past.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
extern char** environ;

namespace bench {

Outcome RunChild(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // argv points into the strings of args, so args must outlive the spawn; the trailing null ends
    // the list.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Outcome outcome;
    // posix_spawnp searches PATH, so a bare name such as "wc" works.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    rusage usage{};
    ::wait4(pid, &outcome.status, 0, &usage);
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peakKb = usage.ru_maxrss;
    posix_spawn_file_actions_destroy(&actions);
    return outcome;
}

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().string());
    // The directory order is unspecified; sorting keeps runs comparable.
    std::ranges::sort(files);
    return files;
}

void Generate(const std::string& mt102gen, const fs::path& out, std::vector<std::string> options)
{
    fs::remove_all(out);
    // With options {"--size-mb", "100"}, the command becomes {mt102gen, "--out", out, "--size-mb",
    // "100"}.
    options.insert(options.begin(), {mt102gen, "--out", out.string()});
    if (RunChild(options).status != 0) {
        std::fprintf(stderr, "mt102gen failed\n");
        std::exit(1);
    }
}

void Backdate(const std::vector<std::string>& files)
{
    // Five seconds is well past the one-second window after which fresh files are processed.
    const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(5);
    for (const std::string& file : files)
        fs::last_write_time(file, past);
}

} // namespace bench
