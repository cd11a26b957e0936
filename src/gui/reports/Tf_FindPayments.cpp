/*
 * Builds the payment search dialog. The text fields and two optional dates are read into a
 * payments::PaymentQuery, and the injected search function answers it with the entries found.
 * Those entries go into m_model, which the grid shows. The CSV export, the print preview and
 * Report all read m_model together with the status line's text. A search with no condition never
 * calls the search function, and a failed search clears the rows and shows the error in a box.
 * Activating a row opens either the accepted file at its entry or the rejected file's error report
 * in a modal viewer.
 */
#include "Tf_FindPayments.h"

#include "HintOnMouseMove.h"
#include "PaymentColumns.h"
#include "PaymentsCsv.h"
#include "PaymentsReport.h"
#include "Tf_View.h"
#include "Tf_ViewError.h"
#include "ToolButton.h"
#include "data/FileIo.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/QtDate.h"
#include "dialogs/QtText.h"
#include "kz/DecimalTotal.h"
#include "kz/Error.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace gui {

namespace {

// Shared by the window title and the mouse-move hint, so both name the dialog alike.
const QString kCaption = QStringLiteral("Поиск платежей");

// A named line edit. The validator is added only for a non-empty pattern and is parented to the
// field, so it is deleted with it.
QLineEdit* NewField(QWidget* parent, const QString& name, const QString& pattern,
                    const QString& placeholder = {})
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    if (!pattern.isEmpty())
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    return field;
}

// The amount as the index holds it, from what the clerk typed: "8500",
// "8500,5" and "8500.50" all ask for "8500.50" or "8500.00".
std::string AmountWithPoint(QString typed)
{
    typed.replace(u',', u'.');
    // An empty amount must stay empty. Padding it would give ".00", and FindPayments would then
    // count that as a search condition.
    if (typed.isEmpty())
        return {};
    qsizetype point = typed.indexOf(u'.');
    if (point < 0) {
        point = typed.size();
        typed += u'.';
    }
    // Pads the fraction to two digits. For "8500,5", the replace gives "8500.5" and point is 4.
    // One digit follows the point, so one '0' is added. A fraction longer than two digits is not
    // cut.
    while (typed.size() - point - 1 < 2)
        typed += u'0';
    return typed.toStdString();
}

std::string Trimmed(const QLineEdit* field)
{
    return field->text().trimmed().toStdString();
}

} // namespace

// m_report is built from m_programDir, so m_programDir must stay declared before it in the class.
// NewFields must run before the focus line at the end, since it creates m_iin.
Tf_FindPayments::Tf_FindPayments(PaymentSearch search, std::filesystem::path programDir,
                                 const kz::Clock& clock, QWidget* parent)
    : Tf_MotherDialog(parent), m_search(std::move(search)), m_programDir(std::move(programDir)),
      m_report(m_programDir, "payments.frf", "TEXT", {QPageLayout::Landscape, 8}),
      m_grid(new QTableView(Bevel())), m_status(new QLabel(Bevel()))
{
    setWindowTitle(kCaption);
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(32);
    HideOkBar();
    resize(1100, 560);
    SetUpGrid();
    m_status->setObjectName(QStringLiteral("lb_Total"));
    m_status->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* layout = new QVBoxLayout(Bevel());
    layout->addLayout(NewFields(clock));
    layout->addLayout(NewBar());
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
    HintOnMouseMove(*this, kCaption, {m_grid->viewport()});
    m_iin->setFocus();
}

// Creates every search field and lays them out in two rows of label and field pairs. The
// validators limit the IIN to 12 digits and the period to 6 digits. The amount may have up to 15
// digits and at most two decimals after a point or comma. Both dates start disabled: From on the
// first of the clock's month, To on the clock's today.
QGridLayout* Tf_FindPayments::NewFields(const kz::Clock& clock)
{
    QWidget* area = Bevel();
    m_iin = NewField(area, QStringLiteral("ed_Iin"), QStringLiteral("\\d{0,12}"));
    m_surname = NewField(area, QStringLiteral("ed_Surname"), {}, QStringLiteral("начало фамилии"));
    m_sender = NewField(area, QStringLiteral("ed_Sender"), {},
                        QStringLiteral("ИДН или часть наименования"));
    m_period = NewField(area, QStringLiteral("ed_Period"), QStringLiteral("\\d{0,6}"),
                        QStringLiteral("ММГГГГ"));
    m_amount = NewField(area, QStringLiteral("ed_Amount"),
                        QStringLiteral("\\d{0,15}([.,]\\d{0,2})?"), QStringLiteral("8500,00"));
    m_useFrom = new QCheckBox(QStringLiteral("Принят с"), area);
    m_useTo = new QCheckBox(QStringLiteral("по"), area);
    m_useFrom->setObjectName(QStringLiteral("cb_From"));
    m_useTo->setObjectName(QStringLiteral("cb_To"));
    const QDate today = ToQDate(clock.Today());
    m_from =
        NewDateEdit(QStringLiteral("dt_From"), m_useFrom, QDate(today.year(), today.month(), 1));
    m_to = NewDateEdit(QStringLiteral("dt_To"), m_useTo, today);

    auto* fields = new QGridLayout;
    const auto addLabeled = [&](int row, int column, const QString& label, QWidget* field) {
        fields->addWidget(new QLabel(label, area), row, column);
        fields->addWidget(field, row, column + 1);
    };
    addLabeled(0, 0, QStringLiteral("ИИН:"), m_iin);
    addLabeled(0, 2, QStringLiteral("Фамилия:"), m_surname);
    addLabeled(0, 4, QStringLiteral("Отправитель:"), m_sender);
    addLabeled(1, 0, QStringLiteral("Период:"), m_period);
    addLabeled(1, 2, QStringLiteral("Сумма:"), m_amount);
    auto* dates = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{m_useFrom, m_from, m_useTo, m_to})
        dates->addWidget(widget);
    dates->addStretch();
    // The date controls sit beside the period and amount, spanning columns 4 and 5. Column 5 holds
    // the sender field and the dates, and it takes the spare width.
    fields->addLayout(dates, 1, 4, 1, 2);
    fields->setColumnStretch(5, 1);
    return fields;
}

// A day of the calendar, taken into the search while its box is ticked.
QDateEdit* Tf_FindPayments::NewDateEdit(const QString& name, QCheckBox* use, QDate day)
{
    // Starts disabled to match its box, which starts unticked. Query reads the box, not whether
    // the edit is enabled.
    auto* edit = new QDateEdit(day, Bevel());
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->calendarWidget()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    edit->setEnabled(false);
    connect(use, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    return edit;
}

QHBoxLayout* Tf_FindPayments::NewBar()
{
    QToolButton* find = NewToolButton(Bevel(), QStringLiteral("tb_Find"), QStringLiteral(" Найти"),
                                      QStyle::SP_FileDialogContentsView);
    find->setToolTip(QStringLiteral("Найти платежи (Enter)"));
    QToolButton* csv =
        NewToolButton(Bevel(), QStringLiteral("tb_Csv"), QStringLiteral(" В CSV для Excel"),
                      QStyle::SP_DialogSaveButton);
    QToolButton* print =
        NewToolButton(Bevel(), QStringLiteral("tb_Print"), QStringLiteral(" Печать"),
                      QStyle::SP_FileDialogDetailedView);
    QToolButton* close = NewToolButton(Bevel(), QStringLiteral("tb_Close"),
                                       QStringLiteral("Закрыть"), QStyle::SP_DialogCloseButton);
    connect(find, &QToolButton::clicked, this, &Tf_FindPayments::FindPayments);
    connect(csv, &QToolButton::clicked, this, &Tf_FindPayments::AskAndExportCsv);
    // Previews the rows shown together with the status line, so the printout reflects the last
    // search.
    connect(print, &QToolButton::clicked, this,
            [this] { m_report.Preview(PaymentsReportText(m_model.Rows(), StatusText()), this); });
    connect(close, &QToolButton::clicked, this, [this] { tb_CancelClick(); });
    auto* bar = new QHBoxLayout;
    for (QToolButton* button : {find, csv, print, close})
        bar->addWidget(button);
    bar->addStretch();
    return bar;
}

void Tf_FindPayments::SetUpGrid()
{
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // m_model is a member, so the grid views a model that lives as long as the dialog. Cells
    // cannot be edited, and one whole row is selected at a time.
    m_grid->setModel(&m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setToolTip(QStringLiteral("Двойной щелчок открывает файл или протокол его ошибок"));
    // A double-click and Enter on a row.
    connect(m_grid, &QTableView::activated, this,
            [this](const QModelIndex& index) { OpenRow(index.row()); });
}

// Enter in the fields searches; the grid keeps Enter for its rows.
void Tf_FindPayments::tb_OKClick()
{
    FindPayments();
}

payments::PaymentQuery Tf_FindPayments::Query() const
{
    // Each text field is trimmed, and the amount is brought to the index's form. A date is set
    // only while its box is ticked; otherwise it stays unset.
    payments::PaymentQuery query;
    query.iin = Trimmed(m_iin);
    query.surname = Trimmed(m_surname);
    query.sender = Trimmed(m_sender);
    query.period = Trimmed(m_period);
    query.amount = AmountWithPoint(m_amount->text().trimmed());
    if (m_useFrom->isChecked())
        query.receivedFrom = ToDate(m_from->date());
    if (m_useTo->isChecked())
        query.receivedTo = ToDate(m_to->date());
    return query;
}

void Tf_FindPayments::FindPayments()
{
    const payments::PaymentQuery query = Query();
    // One filled field or one ticked date is enough. With none, the search function is never
    // called and the grid is emptied.
    const bool anything = !query.iin.empty() || !query.surname.empty() || !query.sender.empty() ||
                          !query.period.empty() || !query.amount.empty() || query.receivedFrom ||
                          query.receivedTo;
    if (!anything) {
        m_model.SetRows({});
        m_status->setText(QStringLiteral("Задайте хотя бы одно условие поиска"));
        return;
    }
    m_status->setText(QStringLiteral("Поиск..."));
    // The wait cursor is restored on each path before anything is shown, so the results or the
    // error box appear with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::vector<payments::FoundPayment> rows = m_search(query);
        QApplication::restoreOverrideCursor();
        ShowFound(std::move(rows));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        // Rows from an earlier search are dropped, so CSV export and printing never show them
        // under the failure status.
        m_model.SetRows({});
        m_status->setText(QStringLiteral("Поиск не выполнен"));
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

void Tf_FindPayments::ShowFound(std::vector<payments::FoundPayment> rows)
{
    // The total is summed before the rows are moved into the model.
    kz::DecimalTotal total;
    for (const payments::FoundPayment& row : rows)
        total.Add(row.entry.amount);
    m_model.SetRows(std::move(rows));
    m_grid->resizeColumnsToContents();
    if (m_model.Rows().empty()) {
        m_status->setText(QStringLiteral("Ничего не найдено"));
        return;
    }
    // The first row is selected. The status then gives the count and the total, with the total
    // passed through WithDecimalComma.
    m_grid->selectRow(0);
    m_status->setText(QStringLiteral("Найдено записей: %1, на сумму %2")
                          .arg(m_model.Rows().size())
                          .arg(WithDecimalComma(total.Text())));
}

QString Tf_FindPayments::StatusText() const
{
    // The status label's text also serves as the summary line of the printed report and of Report.
    return m_status->text();
}

// A file or report that cannot be read is told in a box: it may have been
// moved since it was indexed.
void Tf_FindPayments::OpenRow(int row)
{
    // An out-of-range row, such as -1 from an invalid index, does nothing.
    if (row < 0 || row >= static_cast<int>(m_model.Rows().size()))
        return;
    const payments::FoundPayment& payment = m_model.Rows()[static_cast<std::size_t>(row)];
    try {
        // An accepted entry opens the indexed file in Tf_View at the entry's number; a rejected
        // one opens the error report in Tf_ViewError. Each viewer is modal and is destroyed when
        // exec returns. GoToEntry's result is ignored, so an entry that is not found leaves the
        // file shown without a selection.
        if (payment.accepted) {
            Tf_View viewer(this);
            viewer.ShowFile(payment.path);
            viewer.GoToEntry(payment.entry.number);
            viewer.exec();
        } else {
            Tf_ViewError viewer(m_programDir, this);
            viewer.LoadFile(payment.reportPath);
            viewer.exec();
        }
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

void Tf_FindPayments::ExportCsv(const std::filesystem::path& path) const
{
    // The whole CSV is built from the rows shown and written in one call. Errors pass to the
    // caller.
    data::WriteFileDurably(path, PaymentsCsv(m_model.Rows()));
}

void Tf_FindPayments::AskAndExportCsv()
{
    // With no rows, the clerk is told so and no file dialog opens.
    if (m_model.Rows().empty()) {
        ShowInfo(QStringLiteral("Нет найденных платежей для выгрузки."));
        return;
    }
    // Offers a file in the home folder. The default suffix appends .csv when the typed name has
    // none. Cancelling, or selecting no file, writes nothing.
    QFileDialog dialog(this, QStringLiteral("Сохранить найденные платежи"),
                       QDir::home().filePath(QStringLiteral("платежи.csv")),
                       QStringLiteral("Файлы CSV (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        ExportCsv(ToPath(dialog.selectedFiles().constFirst()));
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

std::unique_ptr<QTextDocument> Tf_FindPayments::Report() const
{
    // The same text the print button previews: the rows and the current status line, filled into
    // payments.frf.
    return m_report.Document(PaymentsReportText(m_model.Rows(), StatusText()));
}

} // namespace gui
