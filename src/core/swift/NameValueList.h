#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace swift {

// Named values in the order their names first appeared. Names are found
// without regard to letter case (Latin and Cyrillic); setting a name that is
// already there replaces its value in place.
class NameValueList {
public:
    using Item = std::pair<std::string, std::string>;

    void Set(std::string_view name, std::string value);
    // The value of `name`, or nullptr when absent.
    const std::string* Find(std::string_view name) const;
    // The value of `name`, or the empty text when absent.
    std::string_view Value(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    const std::vector<Item>& Items() const { return m_items; }
    size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }

private:
    std::vector<Item> m_items;
    std::unordered_map<std::string, size_t> m_index; // upper-cased name -> position
};

} // namespace swift
