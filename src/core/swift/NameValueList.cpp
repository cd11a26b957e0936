#include "NameValueList.h"

#include "kz/CaseFold.h"

namespace swift {

void NameValueList::Set(std::string_view name, std::string value)
{
    const auto [it, added] = m_index.try_emplace(kz::UpperCp1251(name), m_items.size());
    if (added)
        m_items.emplace_back(std::string(name), std::move(value));
    else
        m_items[it->second].second = std::move(value);
}

const std::string* NameValueList::Find(std::string_view name) const
{
    const auto it = m_index.find(kz::UpperCp1251(name));
    return it == m_index.end() ? nullptr : &m_items[it->second].second;
}

std::string_view NameValueList::Value(std::string_view name) const
{
    const std::string* value = Find(name);
    return value ? std::string_view(*value) : std::string_view();
}

} // namespace swift
