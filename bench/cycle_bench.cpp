// mt102_bench: measures mt102check against floors taken in the same run.
//   mt102_bench PROGRAM_DIR MT102GEN READ_HASH WORK_DIR
// (a) check on one core over one 100 MB file and over a corpus of about
//     100 MB, against the read-and-hash program READ_HASH and wc -l on the
//     same files; (b) check over the corpus on every core; (c) peak memory
//     against the largest file; (d) process over 2,000 files of 100 entries,
//     30 % of them faulty, against reading and renaming the same files;
//     (e) the same process with 100,000 rows of past days in errlog.dbf,
//     against process on empty tables.
#include "BenchSupport.h"
#include "TableHistory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace bench;

namespace {

struct Tools {
    std::string program; // the program folder holding mt102check
    std::string mt102gen;
    std::string readHash;
};

double TotalMb(const std::vector<std::string>& files)
{
    std::uintmax_t bytes = 0;
    for (const std::string& file : files)
        bytes += fs::file_size(file);
    return double(bytes) / (1024.0 * 1024.0);
}

double LargestMb(const std::vector<std::string>& files)
{
    std::uintmax_t largest = 0;
    for (const std::string& file : files)
        largest = std::max(largest, fs::file_size(file));
    return double(largest) / (1024.0 * 1024.0);
}

// Children started from now on run on the given core only, or on every core
// when `core` is negative.
void RunChildrenOn(long core)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    for (long each = 0; each < ::sysconf(_SC_NPROCESSORS_ONLN); ++each)
        if (core < 0 || each == core)
            CPU_SET(each, &cores);
    ::sched_setaffinity(0, sizeof cores, &cores);
}

// The best of three runs of each command, the commands taken in turns so
// that a spell of load elsewhere on the machine weighs on each alike. On one
// core, every core takes three turns: the cores of a virtual machine are not
// equally quiet, and a busy neighbour slows a program that keeps the core's
// units busy far more than one that waits on a serial chain.
std::vector<Outcome> BestInTurns(const std::vector<std::vector<std::string>>& commands,
                                 bool oneCore)
{
    const long cores = oneCore ? ::sysconf(_SC_NPROCESSORS_ONLN) : 1;
    std::vector<Outcome> best(commands.size());
    for (long turn = 0; turn < 3 * cores; ++turn) {
        RunChildrenOn(oneCore ? turn % cores : -1);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const Outcome next = RunChild(commands[i]);
            const long peakKb = std::max(best[i].peakKb, next.peakKb);
            if (turn == 0 || next.seconds < best[i].seconds)
                best[i] = next;
            best[i].peakKb = peakKb;
        }
    }
    RunChildrenOn(-1);
    return best;
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& files)
{
    args.insert(args.end(), files.begin(), files.end());
    return args;
}

// check over `files` against read-and-hash and wc -l, on one core or on all.
Outcome CompareCheck(const Tools& tools, const char* label, const std::vector<std::string>& files,
                     bool oneCore)
{
    RunChild(With({"wc", "-l"}, files)); // warm the page cache
    const std::vector<Outcome> best = BestInTurns(
        {With({"wc", "-l"}, files), With({tools.readHash}, files),
         With({tools.program + "/mt102check", "check", "--program-dir", tools.program}, files)},
        oneCore);
    const Outcome& wc = best[0];
    const Outcome& floor = best[1];
    const Outcome& ours = best[2];
    const double mb = TotalMb(files);
    std::printf("%s: %zu files, %.1f MB: check %.3f s = %.0f MB/s; read-and-hash %.3f s = %.0f "
                "MB/s, ratio %.2f; wc -l %.3f s, ratio %.1f\n",
                label, files.size(), mb, ours.seconds, mb / ours.seconds, floor.seconds,
                mb / floor.seconds, ours.seconds / floor.seconds, wc.seconds,
                ours.seconds / wc.seconds);
    return ours;
}

void Check(const Tools& tools, const fs::path& work)
{
    const fs::path big = work / "big";
    Generate(tools.mt102gen, big, {"--size-mb", "100"});
    const fs::path corpus = work / "corpus";
    Generate(tools.mt102gen, corpus, {"--files", "1700", "--entries", "500"});
    const std::vector<std::string> bigFile = FilesIn(big);
    const std::vector<std::string> corpusFiles = FilesIn(corpus);

    const Outcome one = CompareCheck(tools, "(a) one core, one large file", bigFile, true);
    CompareCheck(tools, "(a) one core, corpus", corpusFiles, true);
    CompareCheck(tools, "(b) all cores, corpus (floor on one)", corpusFiles, false);
    const double mb = TotalMb(bigFile);
    std::printf("(c) peak memory of check over the %.1f MB file: %.1f MB, %.2f x the file\n", mb,
                double(one.peakKb) / 1024.0, double(one.peakKb) / 1024.0 / mb);
}

// A report of about the size ours writes, made durable as ours is: written
// to a temporary name, flushed to disk, renamed.
void WriteDurableReport(const fs::path& folder, const std::string& name)
{
    static const std::string text(1200, 'x');
    const fs::path temp = folder / (".report-" + name);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()) ||
        ::fsync(fd) != 0) {
        std::fprintf(stderr, "cannot write %s\n", temp.c_str());
        std::exit(1);
    }
    ::close(fd);
    fs::rename(temp, folder / (name + "_1.err"));
}

// The floor of processing: every file read once and renamed; with
// `rejected`, those files also leave a durable report.
double ReadAndRename(const fs::path& in, const fs::path& out,
                     const std::vector<std::string>& rejected)
{
    fs::remove_all(out);
    fs::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> buffer(1 << 16);
    for (const auto& entry : fs::directory_iterator(in)) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        while (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0)
            ;
        ::close(fd);
        fs::rename(entry.path(), out / entry.path().filename());
    }
    for (const std::string& name : rejected)
        WriteDurableReport(out, name);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh copy of `corpus` in `in`, aged so that no file waits for a later cycle.
void Refill(const fs::path& corpus, const fs::path& in)
{
    fs::remove_all(in);
    fs::copy(corpus, in);
    Backdate(FilesIn(in));
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    return names;
}

constexpr int kHistoryRows = 100'000;

// process over `corpus` in a fresh copy of the program folder; with
// `history`, its statistics tables first get rows of past days (not timed).
Outcome ProcessCorpus(const Tools& tools, const fs::path& corpus, const fs::path& folder,
                      bool history)
{
    fs::remove_all(folder);
    fs::copy(tools.program, folder, fs::copy_options::recursive);
    if (history)
        FillTableHistory(folder / "CONFIG", kHistoryRows);
    Refill(corpus, folder / "In");
    return RunChild({folder.string() + "/mt102check", "process", "--program-dir", folder.string()});
}

void Process(const Tools& tools, const fs::path& work)
{
    constexpr int kFiles = 2000;
    const fs::path corpus = work / "mixed";
    Generate(tools.mt102gen, corpus,
             {"--files", std::to_string(kFiles), "--entries", "100", "--faulty-percent", "30"});
    const fs::path folder = work / "program";
    Outcome best;
    Outcome bestWithHistory;
    std::vector<std::string> rejected;
    std::size_t accepted = 0;
    for (int run = 0; run < 3; ++run) {
        const Outcome ours = ProcessCorpus(tools, corpus, folder, false);
        if (run == 0 || ours.seconds < best.seconds)
            best = ours;
        rejected = NamesIn(folder / "Error");
        accepted = NamesIn(folder / "Out").size();
        const Outcome withHistory = ProcessCorpus(tools, corpus, folder, true);
        if (run == 0 || withHistory.seconds < bestWithHistory.seconds)
            bestWithHistory = withHistory;
    }
    double floor = 0;
    double durable = 0;
    for (int run = 0; run < 3; ++run) {
        Refill(corpus, work / "floor-in");
        const double plain = ReadAndRename(work / "floor-in", work / "floor-out", {});
        Refill(corpus, work / "floor-in");
        const double reports = ReadAndRename(work / "floor-in", work / "floor-out", rejected);
        floor = run == 0 ? plain : std::min(floor, plain);
        durable = run == 0 ? reports : std::min(durable, reports);
    }
    const std::vector<std::string> files = FilesIn(corpus);
    std::printf("(d) process: %d files of 100 entries (%zu accepted, %zu rejected), largest %.2f "
                "MB: %.3f s = %.0f files/s, exit %d, peak memory %.1f MB; read-and-rename %.3f s "
                "= %.0f files/s, ratio %.2f\n",
                kFiles, accepted, rejected.size(), LargestMb(files), best.seconds,
                kFiles / best.seconds, WEXITSTATUS(best.status), double(best.peakKb) / 1024.0,
                floor, kFiles / floor, best.seconds / floor);
    std::printf("    read-and-rename with a durable report per rejected file: %.3f s, ratio %.2f; "
                "the reports' writes and fsyncs take %.0f%% of process\n",
                durable, best.seconds / durable, 100 * (durable - floor) / best.seconds);
    std::printf("(e) process with %d rows of past days in errlog.dbf: %.3f s, exit %d; ratio to "
                "empty tables %.2f\n",
                kHistoryRows, bestWithHistory.seconds, WEXITSTATUS(bestWithHistory.status),
                bestWithHistory.seconds / best.seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: mt102_bench PROGRAM_DIR MT102GEN READ_HASH WORK_DIR\n", stderr);
        return 2;
    }
    const Tools tools{argv[1], argv[2], argv[3]};
    const fs::path work = argv[4];
    fs::create_directories(work);
    Check(tools, work);
    Process(tools, work);
    fs::remove_all(work);
    return 0;
}
