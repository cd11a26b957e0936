/*
 * A read-only Qt table model over found payments: SetRows takes a whole new list by value, Rows
 * hands the stored list back by reference, and the Qt overrides answer the view from m_rows.
 */
#pragma once

#include "payments/PaymentQuery.h"

#include <QAbstractTableModel>
#include <vector>

namespace gui {

// The grid of found payments: one row per entry, read only.
class PaymentsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<payments::FoundPayment> rows);
    const std::vector<payments::FoundPayment>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // The only data the model holds; each entry is one grid row.
    std::vector<payments::FoundPayment> m_rows;
};

} // namespace gui
