// mt102mutate: writes edited copies of payment files, for the replay test and
// the differential run.
//   mt102mutate --out DIR [--count N] [--seed S] SOURCE...
// Each of the N copies (default 100) is a source file, drawn at random, with 1
// to 3 random edits; it is written as DIR/PENS_000001.txt and on. A SOURCE is
// a file or a folder, whose files are taken in the order of their paths.

#include "Mutation.h"
#include "PathList.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Arguments {
    fs::path out;
    int count = 100;
    std::uint32_t seed = 1;
    std::vector<fs::path> sources;
};

[[noreturn]] void Usage()
{
    std::fputs("usage: mt102mutate --out DIR [--count N] [--seed S] SOURCE...\n", stderr);
    std::exit(2);
}

Arguments Parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (!option.starts_with("--")) {
            args.sources.emplace_back(option);
            continue;
        }
        if (i + 1 >= argc)
            Usage();
        const std::string value = argv[++i];
        if (option == "--out")
            args.out = value;
        else if (option == "--count")
            args.count = std::stoi(value);
        else if (option == "--seed")
            args.seed = std::uint32_t(std::stoul(value));
        else
            Usage();
    }
    if (args.out.empty() || args.count < 0 || args.sources.empty())
        Usage();
    return args;
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments args = Parse(argc, argv);
    const std::vector<fs::path> files = mt102gen::FilesOf(args.sources);
    if (files.empty())
        Usage();
    fs::create_directories(args.out);
    std::mt19937 random(args.seed);
    for (int n = 1; n <= args.count; ++n) {
        const fs::path& source = files[random() % files.size()];
        char name[32];
        std::snprintf(name, sizeof name, "PENS_%06d.txt", n);
        const std::string bytes = mt102gen::Mutate(ReadWhole(source), random);
        std::ofstream(args.out / name, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
    return 0;
}
