#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace data {

// Running totals over the rows of a table as they are posted. Each row keeps
// the value it was last counted with, so that a row posted again first takes
// that back: one post costs the work of one row, whatever the table's size.
// Rows are known by their place in the table's order; a row not read yet, or
// one that could not be read, counts nothing.
template <class Row> class RowTotals {
public:
    virtual ~RowTotals() = default;

    std::size_t RowCount() const { return m_rows.size(); }

    // `count` rows not read yet, placed before row `at`.
    void InsertRows(std::size_t at, std::size_t count)
    {
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), count, std::nullopt);
    }

    // Row `at` now reads `row`; nullopt when it cannot be read.
    void SetRow(std::size_t at, std::optional<Row> row)
    {
        std::optional<Row>& counted = m_rows.at(at);
        if (counted)
            Count(*counted, -1);
        counted = std::move(row);
        if (counted)
            Count(*counted, +1);
    }

protected:
    RowTotals() = default;
    RowTotals(const RowTotals&) = default;
    RowTotals& operator=(const RowTotals&) = default;

    // Adds a row's numbers to the totals (`sign` +1) or takes them back (-1).
    virtual void Count(const Row& row, int sign) = 0;

private:
    std::vector<std::optional<Row>> m_rows;
};

} // namespace data
