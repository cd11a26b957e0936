#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace gui {

// The whole file; raises std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// The lines of a text file as a memo loads them: a line ends at CR LF, LF or
// CR. Raises std::runtime_error when the file cannot be read.
std::vector<std::string> ReadTextLines(const std::filesystem::path& path);

// Every line followed by CR LF, as reports and the find commands take a text.
std::string JoinLines(const std::vector<std::string>& lines);

// Shows a text whose lines end in CR LF, one memo line each.
void ShowLines(QPlainTextEdit& memo, QString text);

// The memo's lines in Windows-1251, every line followed by CR LF; an empty
// memo gives an empty text.
std::string MemoText(const QPlainTextEdit& memo);

} // namespace gui
