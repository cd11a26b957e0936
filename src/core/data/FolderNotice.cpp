/*
 * Builds the messages about configured folders. Each notice holds the text for the window and its
 * Windows-1251 form for the user log, taken through UserText::Cp1251. MissingFolderNotice builds
 * its text twice, once with the arrow for the screen and once with the ASCII arrow, whose text
 * alone is converted for the log.
 */
#include "FolderNotice.h"

#include <system_error>

namespace fs = std::filesystem;

namespace data {

namespace {

// The menu path is shown with an arrow, which Windows-1251 lacks.
constexpr std::string_view kMenuArrow = " → ";
// Used only in the text that becomes the 1251 log line.
constexpr std::string_view kMenuArrow1251 = " -> ";

std::string_view FolderRole(std::string_view key)
{
    // "In" selects the input folder's wording; every other key, Log included, gets the protocol
    // folder's wording.
    return key == "In" ? "Папка входящих файлов «" : "Папка протоколов работы «";
}

} // namespace

std::vector<FolderNotice> MappingNotices(const ConfiguredFolders& configured)
{
    std::vector<FolderNotice> notices;
    for (const ConfiguredFolder& folder : configured) {
        // Only values that start-up took as a program folder get a notice; all others are skipped.
        if (!folder.mapped)
            continue;
        const kz::UserText text =
            kz::UserText("Папка «", *folder.stored,
                         "» (config.ini, [Directories] " + std::string(folder.key) +
                             ") записана для Windows: используется папка программы «") +
            kz::UserText("", folder.used, "»");
        notices.push_back({text, text.Cp1251()});
    }
    return notices;
}

FolderNotice MissingFolderNotice(std::string_view key, const fs::path& folder)
{
    const auto text = [&](std::string_view arrow) {
        return kz::UserText(FolderRole(key), folder,
                            "» не найдена (config.ini, [Directories] " + std::string(key) +
                                "). Укажите её в Сервис" + std::string(arrow) + "Папки...");
    };
    return {text(kMenuArrow), text(kMenuArrow1251).Cp1251()};
}

bool FolderExists(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

} // namespace data
