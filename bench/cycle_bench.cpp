// mt102_bench: measures mt102check against floors taken in the same run.
//   mt102_bench PROGRAM_DIR MT102GEN WORK_DIR
// (a) check over a corpus of >= 100 MB against wc -l over the same files,
// (b) peak memory of check on one 100 MB file against its size,
// (c) process over 2,000 files against reading and renaming the same files.
#include "BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using namespace bench;

namespace {

double TotalMb(const std::vector<std::string>& files)
{
    std::uintmax_t bytes = 0;
    for (const std::string& file : files)
        bytes += fs::file_size(file);
    return double(bytes) / (1024.0 * 1024.0);
}

// The floor of processing: every file read once and renamed into `out`.
double ReadAndRename(const fs::path& in, const fs::path& out)
{
    fs::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(in)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(file), {}};
        bytes += content.size();
        file.close();
        fs::rename(entry.path(), out / entry.path().filename());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return bytes > 0 ? seconds : 0;
}

Outcome BestOf(int runs, const std::vector<std::string>& args)
{
    Outcome best = RunChild(args);
    for (int i = 1; i < runs; ++i) {
        const Outcome next = RunChild(args);
        if (next.seconds < best.seconds)
            best = next;
    }
    return best;
}

void CheckCorpus(const std::string& program, const std::string& mt102gen, const fs::path& work)
{
    const fs::path corpus = work / "corpus";
    Generate(mt102gen, corpus, {"--files", "1700", "--entries", "500"});
    const std::vector<std::string> files = FilesIn(corpus);
    std::vector<std::string> check = {program + "/mt102check", "check", "--program-dir", program};
    check.insert(check.end(), files.begin(), files.end());
    std::vector<std::string> wc = {"wc", "-l"};
    wc.insert(wc.end(), files.begin(), files.end());
    RunChild(wc); // warm the page cache
    // The best of three runs each, so that a moment of load elsewhere on the
    // machine weighs on neither side.
    const Outcome floor = BestOf(3, wc);
    const Outcome ours = BestOf(3, check);
    const double mb = TotalMb(files);
    std::printf("(a) check: %zu files, %.1f MB: %.2f s (%.1f MB/s); wc -l %.3f s; ratio %.1f\n",
                files.size(), mb, ours.seconds, mb / ours.seconds, floor.seconds,
                ours.seconds / floor.seconds);
}

void CheckMemory(const std::string& program, const std::string& mt102gen, const fs::path& work)
{
    const fs::path big = work / "big";
    Generate(mt102gen, big, {"--size-mb", "100"});
    const std::vector<std::string> files = FilesIn(big);
    const Outcome ours =
        RunChild({program + "/mt102check", "check", "--program-dir", program, files.front()});
    const double mb = TotalMb(files);
    std::printf("(b) check of one %.1f MB file: %.2f s, peak memory %.1f MB, %.1f x the file\n", mb,
                ours.seconds, double(ours.peakKb) / 1024.0, double(ours.peakKb) / 1024.0 / mb);
}

void Process(const std::string& program, const std::string& mt102gen, const fs::path& work)
{
    const fs::path folder = work / "program";
    fs::remove_all(folder);
    fs::copy(program, folder, fs::copy_options::recursive);
    const std::vector<std::string> options = {"--files", "2000",           "--entries",
                                              "50",      "--faulty-every", "5"};
    Generate(mt102gen, folder / "In", options);
    Generate(mt102gen, work / "floor-in", options);
    const std::vector<std::string> files = FilesIn(folder / "In");
    Backdate(files);
    std::vector<std::string> check = {program + "/mt102check", "check", "--program-dir", program};
    check.insert(check.end(), files.begin(), files.end());
    const Outcome reading = RunChild(check);
    const double floor = ReadAndRename(work / "floor-in", work / "floor-out");
    const Outcome ours =
        RunChild({folder.string() + "/mt102check", "process", "--program-dir", folder.string()});
    std::size_t out = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "Out"))
        out += entry.is_regular_file() ? 1 : 0;
    std::printf("(c) process: 2000 files (%zu accepted) in %.2f s = %.0f files/s, peak memory "
                "%.1f MB, exit %d; floor %.3f s = %.0f files/s; ratio %.1f\n",
                out, ours.seconds, 2000 / ours.seconds, double(ours.peakKb) / 1024.0,
                WEXITSTATUS(ours.status), floor, 2000 / floor, ours.seconds / floor);
    std::printf("    of which the reader: check of the same files %.2f s (%.0f%% of process)\n",
                reading.seconds, 100 * reading.seconds / ours.seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: mt102_bench PROGRAM_DIR MT102GEN WORK_DIR\n", stderr);
        return 2;
    }
    const std::string program = argv[1];
    const std::string mt102gen = argv[2];
    const fs::path work = argv[3];
    fs::create_directories(work);
    CheckCorpus(program, mt102gen, work);
    CheckMemory(program, mt102gen, work);
    Process(program, mt102gen, work);
    fs::remove_all(work);
    return 0;
}
