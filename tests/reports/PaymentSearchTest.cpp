// The payment search window over a search function given rows by hand: the
// query the fields make, the grid and its total, a double-click on an
// accepted and on a rejected entry, the CSV bytes and the printed report.
#include "GuiTestSupport.h"
#include "kz/Cp1251Text.h"
#include "kz/Error.h"
#include "reports/Tf_FindPayments.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <optional>

using guitest::U;

namespace {

using Rows = std::vector<payments::FoundPayment>;

// Every row built here shares path, received day 05.03.2026, sender, IDN, IIN, name, patronymic
// and period 022026; only status, entry number, surname and amount vary, and tests that open files
// overwrite path or reportPath.
payments::FoundPayment Found(bool accepted, int number, const char* surname, const char* amount)
{
    payments::FoundPayment found;
    // This path is not on disk; only the double-click test replaces it with a real file.
    found.path = "/office/Out/pay.txt";
    found.receivedName = "pay.txt";
    found.received = kz::Date{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}};
    found.accepted = accepted;
    found.senderName = "ТОО \"ДАЛА СЕРВИС\"";
    found.senderIdn = "040140661246";
    found.entry = {.number = number,
                   .iin = "980105311455",
                   .surname = surname,
                   .name = "ИВАН",
                   .patronymic = "СЕРИКОВИЧ",
                   .birthDate = "19980105",
                   .amount = amount,
                   .period = "022026"};
    return found;
}

// The search the window runs: the query it was given, and the rows it answers.
struct SearchScript {
    std::optional<payments::PaymentQuery> query;
    // Counts calls, so a test can tell that an empty query never reached the search.
    int runs = 0;
    Rows rows;
    gui::PaymentSearch Search()
    {
        // The lambda holds this, so the script must outlive the window; rows is copied at each
        // call, so changing it between searches changes the next answer.
        return [this](const payments::PaymentQuery& asked) {
            ++runs;
            query = asked;
            return rows;
        };
    }
};

// Looks a line edit up by object name; findChild gives null if no child has the name, and callers
// dereference the result directly.
QLineEdit* Field(const gui::Tf_FindPayments& window, const char* name)
{
    return window.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Reads the display text of every column in one row of the grid's model.
QStringList GridRow(const gui::Tf_FindPayments& window, int row)
{
    QStringList cells;
    const QAbstractItemModel& model = *window.Grid()->model();
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells;
}

// Opens the row as a double-click does and returns the title and text of the
// window that comes up, closing it.
QString OpenedBy(gui::Tf_FindPayments& window, int row)
{
    QString shown;
    // Queued before the clicks: the double-click opens a modal dialog whose own event loop runs
    // this timer, so the lambda can read the dialog and close it, which lets the click return.
    QTimer::singleShot(0, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        const auto* memo = dialog->findChild<QPlainTextEdit*>();
        // The result is the dialog title, the memo's selected text and its first line, joined by
        // bars.
        shown = dialog->windowTitle() + u'|' + memo->textCursor().selectedText() + u'|' +
                memo->toPlainText().section(u'\n', 0, 0);
        dialog->close();
    });
    QTableView& grid = *window.Grid();
    const QModelIndex cell = grid.model()->index(row, 0);
    // The press of the first click, which the double-click of a hand has too.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    // Both clicks land on the centre of the row's first cell.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    return shown;
}

} // namespace

// Each private slot is one test run by QTEST_MAIN; the _data slot feeds its test one row at a
// time.
class PaymentSearchTest : public QObject {
    Q_OBJECT
private slots:
    void fieldsMakeTheQuery();
    void amountIsAskedWithAPointAndTwoDecimals_data();
    void amountIsAskedWithAPointAndTwoDecimals();
    void emptyFieldsAskForACondition();
    void foundRowsFillTheGridAndTheExactTotal();
    void searchFailureIsToldInRussian();
    void doubleClickOpensTheFileAtTheEntryOrTheReport();
    void csvIsWhatARussianExcelOpens();
    void printedReportListsTheRowsAndTheTotal();

private:
    guitest::ProgramFolder m_program;
    // Fixed at 17.03.2026 09:00; the from-date is expected to start on the first of that month.
    kz::FixedClock m_clock{kz::LocalTime(2026, 3, 17, 9, 0, 0)};
};

// Enter in a field searches, Esc closes; the dates count only while ticked.
void PaymentSearchTest::fieldsMakeTheQuery()
{
    SearchScript script;
    gui::Tf_FindPayments window(script.Search(), m_program.Dir(), m_clock);
    window.open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.windowTitle(), U("Поиск платежей"));
    // Typed key by key so the field's input rules apply: only 980105311455 is expected to stay,
    // the trailing 12x refused.
    QTest::keyClicks(Field(window, "ed_Iin"), QStringLiteral("98010531145512x"));
    // setText skips typing; the outer spaces are expected to be trimmed from the query.
    Field(window, "ed_Surname")->setText(U(" әлі "));
    Field(window, "ed_Sender")->setText(U("Дала"));
    // Seven digits typed; the period keeps six, 022026.
    QTest::keyClicks(Field(window, "ed_Period"), QStringLiteral("0220267"));
    // Only the to-date is ticked, so receivedFrom stays unset although dt_From holds 01.03.2026.
    window.findChild<QCheckBox*>(QStringLiteral("cb_To"))->setChecked(true);
    QCOMPARE(window.findChild<QDateEdit*>(QStringLiteral("dt_From"))->date(), QDate(2026, 3, 1));
    window.findChild<QDateEdit*>(QStringLiteral("dt_To"))->setDate(QDate(2026, 3, 10));
    // Return in any field runs the search, exactly once.
    QTest::keyClick(Field(window, "ed_Period"), Qt::Key_Return);

    QCOMPARE(script.runs, 1);
    const payments::PaymentQuery& query = *script.query;
    QCOMPARE(query.iin, std::string("980105311455"));
    QCOMPARE(QString::fromStdString(query.surname), U("әлі"));
    QCOMPARE(QString::fromStdString(query.sender), U("Дала"));
    QCOMPARE(query.period, std::string("022026"));
    // An untouched amount field asks for no amount.
    QVERIFY(query.amount.empty());
    QVERIFY(!query.receivedFrom);
    QVERIFY(query.receivedTo ==
            (kz::Date{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{10}}));
    QVERIFY(window.isVisible());
    // Esc in a field closes the window.
    QTest::keyClick(Field(window, "ed_Iin"), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void PaymentSearchTest::amountIsAskedWithAPointAndTwoDecimals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("asked");
    // Typed text is asked with a point and two decimals; a third decimal is refused while typing,
    // so 1,005 ends as 1,00 and asks for 1.00.
    QTest::newRow("whole") << QStringLiteral("8500") << QStringLiteral("8500.00");
    QTest::newRow("comma, one decimal") << QStringLiteral("8500,5") << QStringLiteral("8500.50");
    QTest::newRow("point") << QStringLiteral("8500.25") << QStringLiteral("8500.25");
    QTest::newRow("comma alone") << QStringLiteral("8500,") << QStringLiteral("8500.00");
    QTest::newRow("three decimals refused") << QStringLiteral("1,005") << QStringLiteral("1.00");
}

void PaymentSearchTest::amountIsAskedWithAPointAndTwoDecimals()
{
    QFETCH(QString, typed);
    QFETCH(QString, asked);
    SearchScript script;
    gui::Tf_FindPayments window(script.Search(), m_program.Dir(), m_clock);
    QTest::keyClicks(Field(window, "ed_Amount"), typed);
    // FindPayments runs the search directly, with the window never shown.
    window.FindPayments();
    QCOMPARE(QString::fromStdString(script.query->amount), asked);
}

void PaymentSearchTest::emptyFieldsAskForACondition()
{
    SearchScript script;
    gui::Tf_FindPayments window(script.Search(), m_program.Dir(), m_clock);
    // Spaces alone count as empty, so the query has no condition and the search is not called.
    Field(window, "ed_Surname")->setText(QStringLiteral("  "));
    window.FindPayments();
    QCOMPARE(script.runs, 0);
    QCOMPARE(window.StatusText(), U("Задайте хотя бы одно условие поиска"));
}

// The total adds the decimals exactly, past what a double holds; an
// unreadable amount adds nothing.
void PaymentSearchTest::foundRowsFillTheGridAndTheExactTotal()
{
    SearchScript script;
    // The total 12345678901234567.89 + 0.10 + 0.20 = 12345678901234568.19 has 19 significant
    // digits, more than a double keeps exactly; the rejected row counts too, and the row with an
    // empty amount counts as a record but adds nothing.
    script.rows = {Found(true, 1, "ОМАРОВА", "12345678901234567.89"),
                   Found(false, 2, "ӘЛІМОВ", "0.10"), Found(true, 3, "ОМАРОВА", "0.20"),
                   Found(true, 4, "ОМАРОВА", "")};
    gui::Tf_FindPayments window(script.Search(), m_program.Dir(), m_clock);
    Field(window, "ed_Surname")->setText(U("ом"));
    window.FindPayments();

    QStringList titles;
    for (int column = 0; column < window.Grid()->model()->columnCount(); ++column)
        titles << window.Grid()->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles,
             (QStringList{U("Дата приёма"), U("Файл"), U("Статус"), U("Отправитель"), U("ИДН"),
                          U("№ п/п"), U("ИИН"), U("ФИО"), U("Сумма"), U("Период")}));
    // Cells show the day as dd.MM.yyyy, the status word, surname, name and patronymic joined by
    // spaces, and the amount with a comma.
    QCOMPARE(GridRow(window, 0),
             (QStringList{U("05.03.2026"), U("pay.txt"), U("Принят"), U("ТОО \"ДАЛА СЕРВИС\""),
                          U("040140661246"), U("1"), U("980105311455"), U("ОМАРОВА ИВАН СЕРИКОВИЧ"),
                          U("12345678901234567,89"), U("022026")}));
    QCOMPARE(GridRow(window, 1).at(2), U("Отвергнут"));
    QCOMPARE(GridRow(window, 1).at(7), U("ӘЛІМОВ ИВАН СЕРИКОВИЧ"));
    QCOMPARE(window.StatusText(), U("Найдено записей: 4, на сумму 12345678901234568,19"));

    // rows is read at each call, so the next search answers nothing and the grid empties.
    script.rows.clear();
    window.FindPayments();
    QCOMPARE(window.Grid()->model()->rowCount(), 0);
    QCOMPARE(window.StatusText(), U("Ничего не найдено"));
}

void PaymentSearchTest::searchFailureIsToldInRussian()
{
    gui::Tf_FindPayments window(
        [](const payments::PaymentQuery&) -> Rows {
            throw kz::Error(kz::UserText("Индекс платежей повреждён"));
        },
        m_program.Dir(), m_clock);
    Field(window, "ed_Iin")->setText(QStringLiteral("980105311455"));
    guitest::MessageBoxAnswerer answerer;
    window.FindPayments();
    QCOMPARE(answerer.texts, QStringList{U("Индекс платежей повреждён")});
    QCOMPARE(answerer.icons, QList{QMessageBox::Critical});
    QCOMPARE(window.StatusText(), U("Поиск не выполнен"));
}

// An accepted file opens in the viewer with its entry's line selected; a
// rejected one opens its error report.
void PaymentSearchTest::doubleClickOpensTheFileAtTheEntryOrTheReport()
{
    // Entries start at :21: lines; entry number 2 is written 02 here, and the viewer is expected
    // to select that line while :20:PAY2 stays the first line of the text.
    m_program.Write(QStringLiteral("Out/pay.txt"),
                    ":20:PAY2\r\n:21:1\r\n:32B:KZT1,00\r\n:21:02\r\n:32B:KZT2,00\r\n:21:3\r\n");
    m_program.Write(QStringLiteral("LogErr/05.03.2026/bad.txt_1.err"),
                    QByteArray::fromStdString(kz::Cp1251("Протокол ошибок\r\n")));
    SearchScript script;
    // Row 0 is accepted and opens its data file; row 1 is rejected and keeps the unwritten /office
    // path, so only its report path can lead to the text shown.
    script.rows = {Found(true, 2, "ОМАРОВА", "2.00"), Found(false, 1, "ОМАРОВА", "1.00")};
    script.rows[0].path = m_program.Path(QStringLiteral("Out/pay.txt")).toStdString();
    script.rows[1].reportPath =
        m_program.Path(QStringLiteral("LogErr/05.03.2026/bad.txt_1.err")).toStdString();
    gui::Tf_FindPayments window(script.Search(), m_program.Dir(), m_clock);
    window.open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Field(window, "ed_Iin")->setText(QStringLiteral("980105311455"));
    window.FindPayments();

    // An accepted file opens in a viewer titled with its path, its :21:02 line selected.
    QCOMPARE(OpenedBy(window, 0), U("Просмотр: ") + m_program.Path(QStringLiteral("Out/pay.txt")) +
                                      U("|:21:02|:20:PAY2"));
    // The rejected row opens its error report with nothing selected; the first line comes from the
    // CP1251 bytes written above.
    QCOMPARE(OpenedBy(window, 1), U("Просмотр ошибок||Протокол ошибок"));
}

void PaymentSearchTest::csvIsWhatARussianExcelOpens()
{
    SearchScript script;
    script.rows = {Found(true, 1, "ОМАРОВА", "8500.00"), Found(false, 2, "ӘЛІМОВ", "12.50")};
    // A sender with a quote and a semicolon must come out quoted, its quotes doubled and the
    // semicolon kept inside.
    script.rows[1].senderName = "ТОО \"Қ;Б\"";
    // An empty period leaves an empty last field rather than a formula.
    script.rows[1].entry.period = "";
    gui::Tf_FindPayments window(script.Search(), m_program.Dir(), m_clock);
    Field(window, "ed_Period")->setText(QStringLiteral("022026"));
    window.FindPayments();
    // The CSV uses semicolons and CRLF; IDN, IIN and period are written as =\"...\" formulas, and
    // amounts use a comma.
    window.ExportCsv(m_program.Path(QStringLiteral("found.csv")).toStdString());

    // Kazakh letters stand on their KZ-1048 bytes: Қ 0x8D, Ә 0xA3, І 0xB2.
    const std::string expected = kz::Kz1048(
        "Дата приёма;Файл;Статус;Отправитель;ИДН;№ п/п;ИИН;ФИО;Сумма;Период\r\n"
        "05.03.2026;pay.txt;Принят;\"ТОО \"\"ДАЛА СЕРВИС\"\"\";\"=\"\"040140661246\"\"\";1;"
        "\"=\"\"980105311455\"\"\";ОМАРОВА ИВАН СЕРИКОВИЧ;8500,00;\"=\"\"022026\"\"\"\r\n"
        "05.03.2026;pay.txt;Отвергнут;\"ТОО \"\"Қ;Б\"\"\";\"=\"\"040140661246\"\"\";2;"
        "\"=\"\"980105311455\"\"\";ӘЛІМОВ ИВАН СЕРИКОВИЧ;12,50;\r\n");
    // Both finds check that the expected text itself holds the single bytes named above, so a
    // faulty Kz1048 conversion cannot make file and expectation agree.
    QVERIFY(expected.find("\"\"\x8d;") != std::string::npos);
    QVERIFY(expected.find(";\xa3\xcb\xb2\xcc\xce\xc2 ") != std::string::npos);
    QCOMPARE(m_program.Read(QStringLiteral("found.csv")).toStdString(), expected);
}

void PaymentSearchTest::printedReportListsTheRowsAndTheTotal()
{
    SearchScript script;
    script.rows = {Found(true, 1, "ӘЛІМОВ", "8500.00")};
    gui::Tf_FindPayments window(script.Search(), m_program.Dir(), m_clock);
    Field(window, "ed_Iin")->setText(QStringLiteral("980105311455"));
    window.FindPayments();
    // The report's plain text is split into lines: title, a rule of 60 equals signs and a blank
    // line come first.
    const QStringList lines = window.Report()->toPlainText().split(u'\n');
    QCOMPARE(lines.mid(0, 3), (QStringList{U("Поиск платежей"), QString(60, u'='), QString()}));
    QVERIFY2(lines.at(3).startsWith(U("Дата приёма Файл    Статус Отправитель")),
             qPrintable(lines.at(3)));
    // Each cell is padded to its column's width and followed by one space: the date column takes
    // 11 places like Дата приёма, so 05.03.2026 gets two spaces, and 1 under № п/п is padded to
    // five.
    QCOMPARE(lines.at(5), U("05.03.2026  pay.txt Принят ТОО \"ДАЛА СЕРВИС\" 040140661246 1     "
                            "980105311455 ӘЛІМОВ ИВАН СЕРИКОВИЧ 8500,00 022026"));
    // The total line matches the window's status text.
    QCOMPARE(lines.at(7), U("Найдено записей: 1, на сумму 8500,00"));
}

QTEST_MAIN(PaymentSearchTest)
#include "PaymentSearchTest.moc"
