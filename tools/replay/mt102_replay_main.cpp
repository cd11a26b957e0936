// mt102_replay: reads payment files under every reader variant and prints one
// line per file and variant, so that two builds of the reader can be compared.
//   mt102_replay [--config DIR] [--full] [--record FILE | --expect FILE] PATH...
// A line: name, variant, verdict, error count, code page, payment kind, control
// sum, "refused" or "-", and a 64-bit hash of the journal, the coded records,
// the counted errors, the monitor note and the report bytes. A PATH is a file
// or a folder, whose files are taken in the order of their paths; each file is
// named in the report as its path is given, so relative paths give the same
// digest on every machine.
// --config   the folder of field tables (default: the delivered dist/CONFIG)
// --full     also prints, under each line, everything that was hashed
// --record   writes the digests, grouped by file, to FILE instead of printing
// --expect   compares the digests with FILE, prints what differs, exits 1 if anything does
// --comment  the text heading a recorded file (its lines get "# ")

#include "ExpectedDigests.h"
#include "FileDigest.h"
#include "PathList.h"
#include "ReplayVariants.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Arguments {
    fs::path configDir = MT102_DIST_CONFIG;
    bool full = false;
    fs::path record;
    fs::path expect;
    std::string comment;
    std::vector<fs::path> paths;
};

[[noreturn]] void Usage()
{
    std::fputs("usage: mt102_replay [--config DIR] [--full] [--record FILE | --expect FILE] "
               "[--comment TEXT] PATH...\n",
               stderr);
    std::exit(2);
}

Arguments Parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--full") {
            args.full = true;
            continue;
        }
        if (!option.starts_with("--")) {
            args.paths.emplace_back(option);
            continue;
        }
        if (i + 1 >= argc)
            Usage();
        const std::string value = argv[++i];
        if (option == "--config")
            args.configDir = value;
        else if (option == "--record")
            args.record = value;
        else if (option == "--expect")
            args.expect = value;
        else if (option == "--comment")
            args.comment = value;
        else
            Usage();
    }
    if (args.paths.empty() || (!args.record.empty() && !args.expect.empty()))
        Usage();
    return args;
}

std::string Commented(const std::string& text)
{
    std::istringstream lines(text);
    std::string commented;
    for (std::string line; std::getline(lines, line);)
        commented += "# " + line + "\n";
    return commented;
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments args = Parse(argc, argv);
    const bool printing = args.record.empty() && args.expect.empty();
    replay::Replayer replayer(args.configDir, args.full);
    std::vector<replay::InputDigests> inputs;
    for (const fs::path& file : mt102gen::FilesOf(args.paths)) {
        replay::InputDigests input{file.generic_string(), {}};
        for (const replay::Variant& variant : replay::AllVariants()) {
            const replay::FileDigest digest = replayer.Read(file, variant);
            const std::string columns = replay::Columns(digest);
            if (printing)
                std::cout << input.name << '\t' << variant.name << '\t' << columns << '\n'
                          << digest.journal;
            else
                input.columns.push_back(columns);
        }
        if (!printing)
            inputs.push_back(std::move(input));
    }
    if (!args.record.empty())
        replay::WriteExpected(args.record, Commented(args.comment), inputs);
    if (!args.expect.empty() && !replay::ExpectedDigests(args.expect).Compare(inputs, std::cout))
        return 1;
    return 0;
}
