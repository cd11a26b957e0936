// mt102_bench: measures mt102check against floors taken in the same run.
//   mt102_bench PROGRAM_DIR MT102GEN READ_HASH WORK_DIR [check|process]
// (a) check on one core over one 100 MB file and over a corpus of about
//     100 MB, against the read-and-hash program READ_HASH and wc -l on the
//     same files; (b) check over the corpus on every core; (c) peak memory
//     against the largest file; (d) process over 2,000 files of 100 entries,
//     30 % of them faulty, against reading and renaming the same files and
//     against the durable floor (read, control sum, a durable report before
//     each rejected file moves); (e) the same process with 100,000 rows of
//     past days in errlog.dbf, against process on empty tables.
#include "BenchSupport.h"
#include "ControlSumChain.h"
#include "TableHistory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <set>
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

// Where the floor's control sums go, so that they are computed.
volatile std::uint32_t g_controlSums = 0;

// The floors of processing, file by file. Without `rejected`: each file read
// once and renamed into `out`. With it, the least any processing must do:
// each file read and its control sum computed, and a file named in
// `rejected` moved only after its durable report.
double ProcessingFloor(const fs::path& in, const fs::path& out,
                       const std::set<std::string>* rejected)
{
    fs::remove_all(out);
    const fs::path files = out / "files";
    const fs::path reports = out / "reports";
    fs::create_directories(files);
    fs::create_directories(reports);
    const auto start = std::chrono::steady_clock::now();
    std::vector<unsigned char> buffer(1 << 16);
    for (const auto& entry : fs::directory_iterator(in)) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        std::uint32_t sum = 0;
        for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
            if (rejected)
                sum = ControlSumChain(sum, buffer.data(), std::size_t(got));
        ::close(fd);
        g_controlSums = g_controlSums ^ sum;
        const std::string name = entry.path().filename().string();
        if (rejected && rejected->contains(name))
            WriteDurableReport(reports, name);
        fs::rename(entry.path(), files / name);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh copy of `corpus` in `in`, aged so that no file waits for a later cycle.
void Refill(const fs::path& corpus, const fs::path& in)
{
    fs::remove_all(in);
    fs::copy(corpus, in);
    Backdate(FilesIn(in));
}

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

// The median of `values` with their least and greatest.
struct Spread {
    double median;
    double least;
    double greatest;
};

Spread SpreadOf(std::vector<double> values)
{
    std::ranges::sort(values);
    return {values[values.size() / 2], values.front(), values.back()};
}

// Seconds and ratios as "median [least-greatest]".
std::string Shown(const std::vector<double>& values)
{
    const Spread spread = SpreadOf(values);
    char text[64];
    std::snprintf(text, sizeof text, "%.3f [%.3f-%.3f]", spread.median, spread.least,
                  spread.greatest);
    return text;
}

std::vector<double> Ratios(const std::vector<double>& of, const std::vector<double>& to)
{
    std::vector<double> ratios;
    for (std::size_t turn = 0; turn < of.size(); ++turn)
        ratios.push_back(of[turn] / to[turn]);
    return ratios;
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

// Each measure taken once a turn, in turns, so that a spell of load elsewhere
// weighs on each alike; ratios are taken turn by turn.
void Process(const Tools& tools, const fs::path& work)
{
    constexpr int kFiles = 2000;
    constexpr int kTurns = 5;
    const fs::path corpus = work / "mixed";
    Generate(tools.mt102gen, corpus,
             {"--files", std::to_string(kFiles), "--entries", "100", "--faulty-percent", "30"});
    const fs::path folder = work / "program";
    const Outcome first = ProcessCorpus(tools, corpus, folder, false); // warms the caches
    const std::set<std::string> rejected = NamesIn(folder / "Error");
    const std::size_t accepted = NamesIn(folder / "Out").size();
    std::vector<double> process, withHistory, plain, durable;
    long peakKb = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        const Outcome ours = ProcessCorpus(tools, corpus, folder, false);
        process.push_back(ours.seconds);
        peakKb = std::max(peakKb, ours.peakKb);
        withHistory.push_back(ProcessCorpus(tools, corpus, folder, true).seconds);
        Refill(corpus, work / "floor-in");
        plain.push_back(ProcessingFloor(work / "floor-in", work / "floor-out", nullptr));
        Refill(corpus, work / "floor-in");
        durable.push_back(ProcessingFloor(work / "floor-in", work / "floor-out", &rejected));
    }
    const double median = SpreadOf(process).median;
    std::printf("(d) process: %d files of 100 entries (%zu accepted, %zu rejected), largest %.2f "
                "MB, %d turns, median [least-greatest]: %s s = %.0f files/s, exit %d, peak "
                "memory %.1f MB\n",
                kFiles, accepted, rejected.size(), LargestMb(FilesIn(corpus)), kTurns,
                Shown(process).c_str(), kFiles / median, WEXITSTATUS(first.status),
                double(peakKb) / 1024.0);
    std::printf("    read-and-rename: %s s; process / read-and-rename %s\n", Shown(plain).c_str(),
                Shown(Ratios(process, plain)).c_str());
    std::printf("    durable floor (read, control sum, a durable report before each rejected file "
                "moves): %s s; process / durable floor %s; its reports take %.0f%% of process\n",
                Shown(durable).c_str(), Shown(Ratios(process, durable)).c_str(),
                100 * (SpreadOf(durable).median - SpreadOf(plain).median) / median);
    std::printf("(e) process with %d rows of past days in errlog.dbf: %s s; ratio to empty tables "
                "%s\n",
                kHistoryRows, Shown(withHistory).c_str(),
                Shown(Ratios(withHistory, process)).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const std::string only = argc == 6 ? argv[5] : "";
    if ((argc != 5 && argc != 6) || (argc == 6 && only != "check" && only != "process")) {
        std::fputs("usage: mt102_bench PROGRAM_DIR MT102GEN READ_HASH WORK_DIR [check|process]\n",
                   stderr);
        return 2;
    }
    const Tools tools{argv[1], argv[2], argv[3]};
    const fs::path work = argv[4];
    fs::create_directories(work);
    if (only != "process")
        Check(tools, work);
    if (only != "check")
        Process(tools, work);
    fs::remove_all(work);
    return 0;
}
