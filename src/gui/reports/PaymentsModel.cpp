/*
 * Holds a list of found payments for the search window's grid; it is replaced whole by SetRows,
 * and each cell's text comes from PaymentCell.
 */
#include "PaymentsModel.h"

#include "PaymentColumns.h"
#include "dialogs/QtText.h"

namespace gui {

void PaymentsModel::SetRows(std::vector<payments::FoundPayment> rows)
{
    // The whole list is replaced, so views are reset rather than told row by row.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PaymentsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent index has no child rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PaymentsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPaymentColumnCount;
}

QVariant PaymentsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // vector::at throws std::out_of_range for a row index outside the list.
    const payments::FoundPayment& row = m_rows.at(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return PaymentCell(row, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == kAmountColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // Where the file lies now: the cycle may have renamed it.
        return index.column() == kFileColumn ? FromPath(row.path) : QVariant();
    default:
        return {};
    }
}

QVariant PaymentsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return PaymentColumnTitle(section);
    // Vertical headers and the other roles keep the base class's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace gui
