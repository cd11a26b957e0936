// mt102gen: writes generated MT102 payment files into a folder, for benchmarks.
//   mt102gen --out DIR [--files N] [--entries M] [--size-mb X] [--kind K] [--dos] [--seed S]
//            [--faulty-percent P] [--many-names] [--code-page 866|1251|1048] [--field70-own-line]
// --faulty-percent P gives P of every 100 files one fault, spread evenly, the
// faults taken in turn.
// --size-mb writes one file of about X megabytes instead of N files of M entries.
// --many-names draws surnames from thousands instead of a dozen.
// --code-page 866 is --dos; 1251 leaves out the Kazakh letters that 1048 (the
// default) puts into some names.
// --field70-own-line puts ":70:" alone on its line, its subfields below.
// K is one of pens, pens001, penalty001, soc, pens_ip, soc_ip, mixed (default).

#include "Mt102Generator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

struct Arguments {
    std::filesystem::path out;
    int files = 1;
    int entries = 300;
    double sizeMb = 0;
    std::optional<mt102gen::Kind> kind; // none: every kind in turn
    bool dos = false;
    bool kazakhLetters = true;
    bool field70OwnLine = false;
    bool manyNames = false;
    std::uint32_t seed = 1;
    int faultyPercent = 0; // 0: every file valid
};

[[noreturn]] void Usage();

void SetCodePage(const std::string& name, Arguments& args)
{
    if (name != "866" && name != "1251" && name != "1048")
        Usage();
    args.dos = name == "866";
    args.kazakhLetters = name == "1048";
}

// The kind of that name; none for "mixed".
std::optional<mt102gen::Kind> KindNamed(const std::string& name)
{
    static const std::map<std::string, mt102gen::Kind> kinds = {
        {"pens", mt102gen::Kind::Pension},
        {"pens001", mt102gen::Kind::JudgesPension},
        {"penalty001", mt102gen::Kind::JudgesPenalty},
        {"soc", mt102gen::Kind::Social},
        {"pens_ip", mt102gen::Kind::PensionIp},
        {"soc_ip", mt102gen::Kind::SocialIp}};
    if (name == "mixed")
        return std::nullopt;
    const auto it = kinds.find(name);
    if (it == kinds.end())
        Usage();
    return it->second;
}

[[noreturn]] void Usage()
{
    std::fputs("usage: mt102gen --out DIR [--files N] [--entries M] [--size-mb X] "
               "[--kind pens|pens001|penalty001|soc|pens_ip|soc_ip|mixed] [--dos] [--seed S] "
               "[--faulty-percent P] [--many-names] [--code-page 866|1251|1048] "
               "[--field70-own-line]\n",
               stderr);
    std::exit(2);
}

Arguments Parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--dos" || option == "--many-names" || option == "--field70-own-line") {
            (option == "--dos"          ? args.dos
             : option == "--many-names" ? args.manyNames
                                        : args.field70OwnLine) = true;
            continue;
        }
        if (i + 1 >= argc)
            Usage();
        const std::string value = argv[++i];
        if (option == "--out")
            args.out = value;
        else if (option == "--files")
            args.files = std::stoi(value);
        else if (option == "--entries")
            args.entries = std::stoi(value);
        else if (option == "--size-mb")
            args.sizeMb = std::stod(value);
        else if (option == "--seed")
            args.seed = std::uint32_t(std::stoul(value));
        else if (option == "--faulty-percent")
            args.faultyPercent = std::stoi(value);
        else if (option == "--kind")
            args.kind = KindNamed(value);
        else if (option == "--code-page")
            SetCodePage(value, args);
        else
            Usage();
    }
    if (args.out.empty() || args.files < 1 || args.entries < 0 || args.faultyPercent < 0 ||
        args.faultyPercent > 100)
        Usage();
    return args;
}

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "mt102gen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Entries that make a file of about `sizeMb` megabytes.
int EntriesForSize(mt102gen::Options options, double sizeMb)
{
    options.entries = 100;
    const double perEntry = double(mt102gen::Generate(options).bytes.size()) / 100.0;
    return std::max(1, int(sizeMb * 1024 * 1024 / perEntry));
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments args = Parse(argc, argv);
    std::filesystem::create_directories(args.out);
    const int fileCount = args.sizeMb > 0 ? 1 : args.files;
    const std::vector<mt102gen::Fault> faults = mt102gen::AllFaults();
    for (int n = 1; n <= fileCount; ++n) {
        mt102gen::Options options;
        options.kind = args.kind.value_or(mt102gen::Kind((n - 1) % 6));
        options.dos = args.dos;
        options.kazakhLetters = args.kazakhLetters;
        options.field70OwnLine = args.field70OwnLine;
        options.manyNames = args.manyNames;
        options.seed = args.seed + std::uint32_t(n);
        options.entries = args.sizeMb > 0 ? EntriesForSize(options, args.sizeMb) : args.entries;
        // File n is faulty when it brings the count of faulty files up to P % of n.
        const int faultyBefore = (n - 1) * args.faultyPercent / 100;
        const int faultyNow = n * args.faultyPercent / 100;
        if (faultyNow > faultyBefore)
            options.faults = {faults[std::size_t(faultyNow) % faults.size()]};
        char name[32];
        std::snprintf(name, sizeof name, "PENS_%06d.txt", n);
        Write(args.out / name, mt102gen::Generate(options).bytes);
    }
    return 0;
}
