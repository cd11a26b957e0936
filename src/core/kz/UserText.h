#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// A Russian text for the user that may name paths: in files (user log,
// protocol) it is Windows-1251 with each path in its 1251 form; in windows and
// on terminals it is UTF-8 with each path exactly as the system spells it.
class UserText {
public:
    UserText() = default;
    // A fixed text, written in the source as UTF-8.
    UserText(std::string_view utf8) : m_parts{{std::string(utf8), {}}} {}
    UserText(const char* utf8) : UserText(std::string_view(utf8)) {}
    UserText(const std::string& utf8) : UserText(std::string_view(utf8)) {}
    // `before` + path + `after`, both texts UTF-8.
    UserText(std::string_view before, std::filesystem::path path, std::string_view after = {});

    // A text that already is Windows-1251 (read from a file or a table).
    static UserText FromCp1251(std::string_view cp1251);

    std::string Cp1251() const;
    std::string Utf8() const;

    UserText& operator+=(const UserText& more);
    friend UserText operator+(UserText text, const UserText& more) { return text += more; }

private:
    // A text followed by a path (empty when none).
    struct Part {
        std::string utf8;
        std::filesystem::path path;
    };
    std::vector<Part> m_parts;
};

} // namespace kz
