#pragma once

#include "PaymentsModel.h"
#include "ReportTemplate.h"
#include "dialogs/Tf_MotherDialog.h"
#include "kz/Clock.h"
#include "payments/PaymentQuery.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QTextDocument;

namespace gui {

// Answers a search; raises kz::Error when the index cannot be read.
using PaymentSearch =
    std::function<std::vector<payments::FoundPayment>(const payments::PaymentQuery&)>;

// «Поиск платежей»: the fields of a search, the entries found in a grid with
// their number and total below, and what the clerk does with them: a
// double-click opens an accepted file in the viewer at the entry and a
// rejected file's error report; the rows export to CSV and print. Enter
// searches, Esc closes.
class Tf_FindPayments : public Tf_MotherDialog {
    Q_OBJECT
public:
    // `programDir` holds the print templates; the dates offered start from
    // the clock's month.
    Tf_FindPayments(PaymentSearch search, std::filesystem::path programDir, const kz::Clock& clock,
                    QWidget* parent = nullptr);

    QTableView* Grid() const { return m_grid; }
    const PaymentsModel& Model() const { return m_model; }
    QString StatusText() const;

    // Searches with what the fields hold and shows the entries found.
    void FindPayments();
    // The accepted file of the row in the viewer at its entry, or the rejected
    // file's error report.
    void OpenRow(int row);
    // Writes the rows shown as CSV; raises kz::Error when it cannot.
    void ExportCsv(const std::filesystem::path& path) const;
    // The rows shown as the printed report.
    std::unique_ptr<QTextDocument> Report() const;

protected:
    void tb_OKClick() override;

private:
    QGridLayout* NewFields(const kz::Clock& clock);
    QDateEdit* NewDateEdit(const QString& name, QCheckBox* use, QDate day);
    QHBoxLayout* NewBar();
    void SetUpGrid();
    payments::PaymentQuery Query() const;
    void ShowFound(std::vector<payments::FoundPayment> rows);
    void AskAndExportCsv();

    PaymentSearch m_search;
    std::filesystem::path m_programDir;
    ReportTemplate m_report;
    PaymentsModel m_model;
    QLineEdit* m_iin;
    QLineEdit* m_surname;
    QLineEdit* m_sender;
    QLineEdit* m_period;
    QLineEdit* m_amount;
    QCheckBox* m_useFrom;
    QCheckBox* m_useTo;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QTableView* m_grid;
    QLabel* m_status;
};

} // namespace gui
