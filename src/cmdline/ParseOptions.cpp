/*
 * Splits a command line into one program's help and version flags, its other options with their
 * values, and its operands, using the option table to tell them apart. Parsing goes on past a
 * problem, but only the first problem is kept as the complaint.
 */
#include "ParseOptions.h"

namespace cmdline {

// Scans every pair and keeps the last match, so an option given twice takes its final value.
const std::string* ParsedOptions::Value(std::string_view name) const
{
    const std::string* value = nullptr;
    for (const auto& [option, text] : given)
        if (option == name)
            value = &text;
    return value;
}

namespace {

void Complain(ParsedOptions& parsed, std::string complaint)
{
    if (parsed.complaint.empty())
        parsed.complaint = std::move(complaint);
}

} // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args, Program program)
{
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = FindOption(arg, program);
        // An unknown word with a single dash, such as "-x", becomes an operand rather than an
        // error.
        if (option == nullptr && arg.starts_with("--"))
            Complain(parsed, "Неизвестный параметр: " + arg);
        else if (option == nullptr)
            parsed.operands.push_back(arg);
        else if (option->name == "--help")
            parsed.help = true;
        else if (option->name == "--version")
            parsed.version = true;
        else if (option->valueName.empty())
            parsed.given.emplace_back(option->name, std::string());
        else if (i + 1 < args.size())
            parsed.given.emplace_back(option->name, args[++i]);
        else
            Complain(parsed, "Нет значения для " + arg);
    }
    return parsed;
}

} // namespace cmdline
