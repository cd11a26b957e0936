// mt102_index_bench: the payment index against reading the payment files.
//   mt102_index_bench PROGRAM_DIR MT102GEN WORK_DIR [h]
// (f) the index of 10,000 files of 100 entries made anew (index --rebuild),
//     against check over the same files; its size against theirs;
// (g) a search by IIN and one by the beginning of a surname, against a full
//     read of the same files that decodes and looks at every entry;
// (h) a processing cycle over 2,000 files of 100 entries, 30 % faulty, with
//     the index and without it; with `h`, this one alone.
#include "BenchSupport.h"
#include "StderrNotifier.h"
#include "cycle/PaymentIndexUpdate.h"
#include "cycle/ProcessingCycle.h"
#include "data/TDmod1.h"
#include "kz/CaseFold.h"
#include "kz/Cp1251Text.h"
#include "payments/PaymentIndex.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace bench;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::uintmax_t TotalBytes(const std::vector<std::string>& files)
{
    std::uintmax_t bytes = 0;
    for (const std::string& file : files)
        bytes += fs::file_size(file);
    return bytes;
}

std::string ReadWhole(const std::string& path)
{
    std::string bytes(fs::file_size(path), '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t read = fd >= 0 ? ::read(fd, bytes.data(), bytes.size()) : -1;
    ::close(fd);
    bytes.resize(read > 0 ? std::size_t(read) : 0);
    return bytes;
}

class NullView final : public cycle::CycleView {
public:
    void AppendToLastLine(std::string_view) override {}
    void AddMonitorLine(std::string_view, cycle::LineStyle) override {}
    void AddMonitorPath(const fs::path&, cycle::LineStyle) override {}
    void SetStatus(std::string_view) override {}
    void ShowCounter(cycle::FileCounter, int) override {}
    void AddAccepted(const fs::path&) override {}
    void AddRejected(const fs::path&, int, const fs::path&, int) override {}
    void StopProcessing() override {}
};

// A fresh copy of the program folder; `corpus` goes into `into` (In or Out)
// aged so that no file waits for a later cycle.
void FreshProgramFolder(const std::string& program, const fs::path& folder, const fs::path& corpus,
                        const char* into)
{
    fs::remove_all(folder);
    fs::copy(program, folder, fs::copy_options::recursive);
    fs::remove_all(folder / into);
    fs::copy(corpus, folder / into);
    Backdate(FilesIn(folder / into));
}

// What the full read finds: the entries of one IIN, or of surnames with one
// beginning, each file read whole, every entry's IIN compared and its
// surname decoded and folded. The generated files are 1251 or KZ-1048.
std::size_t FullRead(const std::vector<std::string>& files, const std::string& iin,
                     const std::string& foldedSurname)
{
    std::size_t found = 0;
    for (const std::string& file : files) {
        const std::string bytes = ReadWhole(file);
        std::string_view rest(bytes);
        rest.remove_prefix(std::min(rest.size(), rest.find("\r\n:21:")));
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.size(), rest.find("\r\n"));
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(rest.size(), end + 2));
            if (line.starts_with("/IDN/"))
                found += line.substr(5) == iin;
            else if (line.starts_with("/FM/"))
                found +=
                    kz::UpperUtf8(kz::Utf8FromKz1048(line.substr(4))).starts_with(foldedSurname);
        }
    }
    return found;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each query answered in turn from a freshly opened index, as a command
// does; the median time and the entries found by all.
std::pair<double, std::size_t> SearchTimes(const fs::path& program,
                                           const std::vector<payments::PaymentQuery>& queries)
{
    std::vector<double> times;
    std::size_t found = 0;
    for (const payments::PaymentQuery& query : queries) {
        const auto start = Clock::now();
        found += payments::PaymentIndex(program).Find(query).size();
        times.push_back(SecondsSince(start));
    }
    return {Median(times), found};
}

// IINs and surname beginnings (two syllables and a letter) of entries drawn
// from the index, so that each search finds something.
std::pair<std::vector<payments::PaymentQuery>, std::vector<payments::PaymentQuery>>
Queries(const fs::path& program)
{
    const std::vector<payments::FoundPayment> all = payments::PaymentIndex(program).Find({});
    std::mt19937 random(7);
    std::vector<payments::PaymentQuery> byIin, bySurname;
    for (int n = 0; n < 20; ++n) {
        const payments::IndexedEntry& entry =
            all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)].entry;
        byIin.emplace_back().iin = entry.iin;
        bySurname.emplace_back().surname = entry.surname.substr(0, 10); // five Cyrillic letters
    }
    return {byIin, bySurname};
}

void IndexAndSearch(const std::string& program, const std::string& mt102gen, const fs::path& work)
{
    constexpr int kFiles = 10'000;
    const fs::path corpus = work / "index-corpus";
    Generate(mt102gen, corpus,
             {"--files", std::to_string(kFiles), "--entries", "100", "--faulty-percent", "10",
              "--many-names"});
    const std::vector<std::string> files = FilesIn(corpus);
    const fs::path folder = work / "index-program";
    FreshProgramFolder(program, folder, corpus, "Out");
    const std::vector<std::string> outFiles = FilesIn(folder / "Out");
    std::vector<std::string> check{program + "/mt102check", "check", "--program-dir", program};
    check.insert(check.end(), outFiles.begin(), outFiles.end());
    RunChild(check); // warm the page cache
    StderrNotifier notifier;
    kz::SystemClock clock;
    data::TDmod1 module(folder, notifier, clock);
    // The best of three of each, taken in turns.
    double checked = 0;
    double rebuild = 0;
    for (int run = 0; run < 3; ++run) {
        const double checkRun = RunChild(check).seconds;
        const auto start = Clock::now();
        cycle::UpdatePaymentIndex(cycle::IndexUpdateSourceOf(module), clock,
                                  cycle::IndexUpdateMode::Rebuild, {});
        const double rebuildRun = SecondsSince(start);
        checked = run == 0 ? checkRun : std::min(checked, checkRun);
        rebuild = run == 0 ? rebuildRun : std::min(rebuild, rebuildRun);
    }
    const double mb = double(TotalBytes(files)) / (1024.0 * 1024.0);
    const double indexMb =
        double(fs::file_size(payments::PaymentIndex::PathIn(folder))) / (1024.0 * 1024.0);
    std::printf("(f) index --rebuild of %d files of 100 entries, %.1f MB: %.2f s = %.0f MB/s; "
                "check over the same files %.2f s = %.0f MB/s; speed ratio %.2f (goal >= 0.5)\n",
                kFiles, mb, rebuild, mb / rebuild, checked, mb / checked, checked / rebuild);
    std::printf("    index size %.1f MB, %.2f x the files (goal <= 1.5)\n", indexMb, indexMb / mb);

    const auto [byIin, bySurname] = Queries(folder);
    const auto scanStart = Clock::now();
    FullRead(files, byIin[0].iin, kz::UpperUtf8(bySurname[0].surname));
    const double scan = SecondsSince(scanStart);
    const auto [iinTime, iinFound] = SearchTimes(folder, byIin);
    const auto [surnameTime, surnameFound] = SearchTimes(folder, bySurname);
    std::printf("(g) full read that decodes and looks at every entry: %.3f s\n", scan);
    std::printf("    search by IIN: median %.2f ms over %zu searches (%zu entries found), ratio "
                "%.2f %% (goal <= 1 %%)\n",
                iinTime * 1000, byIin.size(), iinFound, 100 * iinTime / scan);
    std::printf("    search by surname beginning: median %.2f ms over %zu searches (%zu entries "
                "found), ratio %.2f %% (goal <= 5 %%)\n",
                surnameTime * 1000, bySurname.size(), surnameFound, 100 * surnameTime / scan);
}

// One cycle over `corpus` in a fresh program folder.
double ProcessOnce(const std::string& program, const fs::path& corpus, const fs::path& folder,
                   bool index)
{
    FreshProgramFolder(program, folder, corpus, "In");
    StderrNotifier notifier;
    kz::SystemClock clock;
    data::TDmod1 module(folder, notifier, clock);
    NullView view;
    cycle::ProcessingCycle processing(module, clock, view);
    processing.SetRealTimeWaits(false);
    processing.SetPaymentIndex(index);
    const auto start = Clock::now();
    processing.Run();
    return SecondsSince(start);
}

// Pairs taken in turns, which of the two goes first alternating; the ratio is
// the median of the pairs' own, so that the machine's drift between pairs
// cancels out.
void ProcessWithAndWithout(const std::string& program, const std::string& mt102gen,
                           const fs::path& work)
{
    constexpr int kFiles = 2000;
    constexpr int kPairs = 9;
    const fs::path corpus = work / "process-corpus";
    Generate(mt102gen, corpus,
             {"--files", std::to_string(kFiles), "--entries", "100", "--faulty-percent", "30"});
    const fs::path folder = work / "process-program";
    std::vector<double> with, without, ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        const bool indexFirst = pair % 2 == 0;
        const double first = ProcessOnce(program, corpus, folder, indexFirst);
        const double second = ProcessOnce(program, corpus, folder, !indexFirst);
        with.push_back(indexFirst ? first : second);
        without.push_back(indexFirst ? second : first);
        ratios.push_back(with.back() / without.back());
    }
    std::printf("(h) processing cycle over %d files of 100 entries, 30 %% faulty, medians of %d "
                "pairs: with the index %.3f s, without %.3f s; ratio %.3f (goal <= 1.1), "
                "pairs from %.3f to %.3f\n",
                kFiles, kPairs, Median(with), Median(without), Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

} // namespace

int main(int argc, char** argv)
{
    const bool processOnly = argc == 5 && std::string_view(argv[4]) == "h";
    if (argc != 4 && !processOnly) {
        std::fputs("usage: mt102_index_bench PROGRAM_DIR MT102GEN WORK_DIR [h]\n", stderr);
        return 2;
    }
    const fs::path work = argv[3];
    fs::create_directories(work);
    ProcessWithAndWithout(argv[1], argv[2], work);
    if (!processOnly)
        IndexAndSearch(argv[1], argv[2], work);
    fs::remove_all(work);
    return 0;
}
