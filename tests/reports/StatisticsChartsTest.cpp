// The charts under the statistics grids, fed from the very table objects the
// grids and the processing cycle share: what they show, how they follow posts
// and edits, and how they scroll over the days.
#include "data/DayCounts.h"
#include "data/TableLayouts.h"
#include "data/UserLog.h"
#include "kz/Cp1251Text.h"
#include "kz/DateFormat.h"
#include "reports/ErrorStatisticsChart.h"
#include "reports/FileStatisticsChart.h"
#include "reports/Tf_ErrorLog.h"
#include "reports/Tf_Statistic.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QLineSeries>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

namespace {

using namespace std::chrono;

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

kz::Date Day(int y, unsigned m, unsigned d)
{
    return year{y} / month{m} / day{d};
}

// statist.dbf and errlog.dbf of the program's layout, open as the data
// module keeps them, with a user log beside them.
class Tables {
public:
    Tables()
    {
        data::CreateEmptyTables(Folder());
        statist = Open(data::statist::kFile);
        errlog = Open(data::errlog::kFile);
    }

    // A day's row of statist.dbf as the clerk may have left it.
    void AddDay(kz::Date date, int in, int out, int err) const
    {
        statist->Append();
        statist->SetDate(data::statist::kDate, date);
        statist->SetInteger(data::statist::kIn, in);
        statist->SetInteger(data::statist::kOut, out);
        statist->SetInteger(data::statist::kErr, err);
        statist->Post();
    }

    // A code counted `count` times on a day, as the reader counts it.
    void CountError(const std::string& code, const char* text, kz::Date date, int count = 1) const
    {
        data::ErrorLogStats stats(*errlog);
        for (int i = 0; i < count; ++i)
            stats.CountError(code, kz::Cp1251(text), date);
    }

    QString UserLogText() const
    {
        QFile file(QString::fromStdString(log.Path().string()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromStdString(kz::Utf8FromCp1251(file.readAll().toStdString()));
    }

    // The folder of the tables, locked as a program folder.
    std::filesystem::path Folder() const { return m_dir.path().toStdString(); }

private:
    std::unique_ptr<data::DbfTable> Open(std::string_view fileName) const
    {
        for (const data::TableLayout& layout : data::StartupTables())
            if (layout.fileName == fileName)
                return std::make_unique<data::DbfTable>(Folder(), fileName,
                                                        data::BindingsOf(layout));
        return nullptr;
    }

    QTemporaryDir m_dir;
    kz::FixedClock m_clock{kz::LocalTime(2026, 1, 5, 9, 0, 0)};

public:
    std::unique_ptr<data::DbfTable> statist;
    std::unique_ptr<data::DbfTable> errlog;
    const data::UserLog log{Folder(), m_clock};
};

// Each day the file chart shows: "label received accepted rejected".
QStringList FileBars(const gui::FileStatisticsChart& chart)
{
    QStringList bars;
    const QStringList days = chart.DayAxis()->categories();
    const QList<QPointF> received = chart.Received()->points();
    if (received.size() != days.size() || chart.Accepted()->count() != days.size() ||
        chart.Rejected()->count() != days.size())
        return {QStringLiteral("series of different lengths")};
    for (int i = 0; i < days.size(); ++i)
        bars << QStringLiteral("%1 %2 %3 %4")
                    .arg(days[i])
                    .arg(received[i].y())
                    .arg(chart.Accepted()->at(i))
                    .arg(chart.Rejected()->at(i));
    return bars;
}

// Each bar of the error chart from the top down: "code=count".
QStringList ErrorBars(const gui::ErrorStatisticsChart& chart)
{
    QStringList bars;
    const QStringList codes = chart.CodeAxis()->categories();
    if (chart.Counts()->count() != codes.size())
        return {QStringLiteral("series of different lengths")};
    for (int i = int(codes.size()) - 1; i >= 0; --i)
        bars << QStringLiteral("%1=%2").arg(codes[i]).arg(chart.Counts()->at(i));
    return bars;
}

// The tool tip of bar `index` of the error chart once the mouse rests on it:
// the tip shown when the mouse came is hidden, and Qt's question on a
// resting mouse must be answered with it (a question left unanswered hides
// any tip).
QString TipOfBar(const gui::ErrorStatisticsChart& chart, int index)
{
    QChart& plot = *chart.View()->chart();
    QWidget* viewport = chart.View()->viewport();
    const QPointF middle =
        plot.mapToPosition(QPointF(chart.Counts()->at(index) / 2, index), plot.series().first());
    const QPoint at = chart.View()->mapFromScene(plot.mapToScene(middle));
    QTest::mouseMove(viewport, at);
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("tip not hidden");
    QHelpEvent rest(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &rest);
    return rest.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The count axis of a chart as "maximum/step": its ticks run from 0 by step.
QString CountTicks(const gui::StatisticsChart& chart)
{
    for (QAbstractAxis* axis : chart.View()->chart()->axes())
        if (auto* counts = qobject_cast<QValueAxis*>(axis))
            return QStringLiteral("%1/%2").arg(counts->max()).arg(counts->tickInterval());
    return QStringLiteral("no count axis");
}

} // namespace

class StatisticsChartsTest : public QObject {
    Q_OBJECT
private slots:
    void fileChartFollowsTheCycleAndTheClerk();
    void fileChartShowsTheNewestDaysAndScrolls();
    void daysAYearApartKeepTheirOwnBars();
    void burstOfPostsIsDrawnOnce();
    void unreadableRowIsLeftOutAndLoggedOnce();
    void errorChartShowsTheTenMostFrequentCodesOfThePeriod();
    void errorChartScrollsOverCalendarDaysAndFollowsNewDays();
    void emptyTablesGiveEmptyCharts();
    void countAxesTickOnWholeNumbers();
    void bothWindowsResizeAndShareTheRoom();
};

void StatisticsChartsTest::fileChartFollowsTheCycleAndTheClerk()
{
    Tables tables;
    tables.AddDay(Day(2026, 1, 4), 3, 2, 1);
    tables.AddDay(Day(2026, 1, 5), 1, 1, 0);
    auto model = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
    gui::Tf_Statistic window(*model);
    const gui::FileStatisticsChart& chart = *window.Chart();
    auto* splitter = window.findChild<QSplitter*>();
    QVERIFY(splitter);
    QVERIFY(splitter->widget(0)->isAncestorOf(window.Grid()));
    QCOMPARE(splitter->widget(1), window.Chart());
    QCOMPARE(chart.View()->chart()->title(), U("Файлы за 04.01.2026 – 05.01.2026"));
    QCOMPARE((QStringList{chart.Received()->name(), chart.Accepted()->label(),
                          chart.Rejected()->label()}),
             (QStringList{U("Поступило"), U("Принято"), U("Ошибочных")}));
    QCOMPARE(FileBars(chart), (QStringList{U("04.01 3 2 1"), U("05.01 1 1 0")}));

    data::CountProcessedFile(*tables.statist, Day(2026, 1, 5), false);
    QTRY_COMPARE(FileBars(chart), (QStringList{U("04.01 3 2 1"), U("05.01 2 1 1")}));
    data::CountProcessedFile(*tables.statist, Day(2026, 1, 6), true);
    QTRY_COMPARE(FileBars(chart),
                 (QStringList{U("04.01 3 2 1"), U("05.01 2 1 1"), U("06.01 1 1 0")}));

    // The clerk moves the first row onto the next day: its counts leave the
    // old day and join the new one.
    QAbstractItemModel& grid = *window.Grid()->model();
    QVERIFY(grid.setData(grid.index(0, 0), QDate(2026, 1, 5), Qt::EditRole));
    QTRY_COMPARE(FileBars(chart), (QStringList{U("05.01 5 3 2"), U("06.01 1 1 0")}));
}

void StatisticsChartsTest::fileChartShowsTheNewestDaysAndScrolls()
{
    Tables tables;
    const sys_days first = sys_days(Day(2025, 12, 1));
    for (int i = 0; i < 40; ++i) // 01.12.2025 to 09.01.2026, day i with i + 1 files
        tables.AddDay(first + days(i), i + 1, i + 1, 0);
    auto model = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
    gui::Tf_Statistic window(*model);
    const gui::FileStatisticsChart& chart = *window.Chart();
    QScrollBar& scroll = *chart.ScrollBar();

    // The newest 31 days.
    QCOMPARE(FileBars(chart).size(), 31);
    QCOMPARE(FileBars(chart).constFirst(), U("10.12 10 10 0"));
    QCOMPARE(FileBars(chart).constLast(), U("09.01 40 40 0"));
    QCOMPARE(scroll.maximum(), 9);
    QCOMPARE(scroll.value(), 9);

    scroll.setValue(0);
    QCOMPARE(FileBars(chart).constFirst(), U("01.12 1 1 0"));
    QCOMPARE(FileBars(chart).constLast(), U("31.12 31 31 0"));

    // A new day while the clerk looks back leaves the view where it is...
    data::CountProcessedFile(*tables.statist, Day(2026, 1, 10), true);
    QTRY_COMPARE(scroll.maximum(), 10);
    QCOMPARE(scroll.value(), 0);
    QCOMPARE(FileBars(chart).constFirst(), U("01.12 1 1 0"));

    // ...and a view of the newest days takes the next day in.
    scroll.setValue(scroll.maximum());
    data::CountProcessedFile(*tables.statist, Day(2026, 1, 11), false);
    QTRY_COMPARE(FileBars(chart).constLast(), U("11.01 1 0 1"));
    QCOMPARE(scroll.value(), 11);
    QCOMPARE(FileBars(chart).constFirst(), U("12.12 12 12 0"));
    QCOMPARE(chart.View()->chart()->title(), U("Файлы за 12.12.2025 – 11.01.2026"));
}

void StatisticsChartsTest::daysAYearApartKeepTheirOwnBars()
{
    Tables tables;
    tables.AddDay(Day(2025, 1, 5), 2, 2, 0);
    tables.AddDay(Day(2026, 1, 5), 1, 0, 1);
    auto model = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
    gui::Tf_Statistic window(*model);
    QCOMPARE(FileBars(*window.Chart()), (QStringList{U("05.01.25 2 2 0"), U("05.01.26 1 0 1")}));
}

void StatisticsChartsTest::burstOfPostsIsDrawnOnce()
{
    Tables tables;
    auto model = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
    gui::Tf_Statistic window(*model);
    const gui::FileStatisticsChart& chart = *window.Chart();
    QSignalSpy drawn(chart.Received(), &QXYSeries::pointsReplaced);
    for (int i = 0; i < 50; ++i)
        data::CountProcessedFile(*tables.statist, Day(2026, 1, 5 + i / 25), i % 5 != 0);
    QTRY_COMPARE(FileBars(chart), (QStringList{U("05.01 25 20 5"), U("06.01 25 20 5")}));
    QCOMPARE(drawn.count(), 1);
}

void StatisticsChartsTest::unreadableRowIsLeftOutAndLoggedOnce()
{
    Tables tables;
    tables.AddDay(Day(2026, 1, 4), 3, 2, 1);
    tables.AddDay(Day(2026, 1, 5), 1, 1, 0);
    tables.statist->Edit();
    tables.statist->SetString(data::statist::kIn, "1e99");
    tables.statist->Post();
    auto model = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
    gui::Tf_Statistic window(*model);
    QCOMPARE(FileBars(*window.Chart()), QStringList{U("04.01 3 2 1")});
    window.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(tables.UserLogText().count(U("ОШИБКА")), 1);
}

void StatisticsChartsTest::errorChartShowsTheTenMostFrequentCodesOfThePeriod()
{
    Tables tables;
    tables.CountError("OLD-01", "Давняя ошибка", Day(2025, 12, 5), 100); // before the period
    tables.CountError("C03", "Третья - первая запись", Day(2025, 12, 6), 20);
    for (int count = 1; count <= 12; ++count) {
        const std::string code = (count < 10 ? "C0" : "C") + std::to_string(count);
        tables.CountError(code, ("Ошибка " + code).c_str(), Day(2026, 1, 5), count);
    }
    auto model = gui::Tf_ErrorLog::MakeModel(*tables.errlog, tables.log, tables.Folder());
    gui::Tf_ErrorLog window(*model);
    const gui::ErrorStatisticsChart& chart = *window.Chart();
    QCOMPARE(chart.View()->chart()->title(), U("Самые частые ошибки за 06.12.2025 – 05.01.2026"));
    const QStringList top{U("C03=23"), U("C12=12"), U("C11=11"), U("C10=10"), U("C09=9"),
                          U("C08=8"),  U("C07=7"),  U("C06=6"),  U("C05=5"),  U("C04=4")};
    QCOMPARE(ErrorBars(chart), top);

    // The cycle counts C01 five more times on the newest day: it passes C04.
    tables.CountError("C01", "Ошибка C01", Day(2026, 1, 5), 5);
    QStringList next = top;
    next.removeLast();
    next.insert(7, U("C01=6")); // before C06=6: equal counts go by code
    QTRY_COMPARE(ErrorBars(chart), next);

    // Each bar's tool tip is its code's text, the newest one.
    window.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(TipOfBar(chart, int(chart.Counts()->count()) - 1), U("Ошибка C03"));
    QCOMPARE(TipOfBar(chart, 2), U("Ошибка C01")); // bars count from the lowest: C05, C06, C01
}

void StatisticsChartsTest::errorChartScrollsOverCalendarDaysAndFollowsNewDays()
{
    Tables tables;
    tables.CountError("A-01", "А", Day(2025, 11, 26), 3);
    tables.CountError("B-01", "Б", Day(2025, 12, 20), 2);
    tables.CountError("C-01", "В", Day(2026, 1, 5), 1);
    auto model = gui::Tf_ErrorLog::MakeModel(*tables.errlog, tables.log, tables.Folder());
    gui::Tf_ErrorLog window(*model);
    const gui::ErrorStatisticsChart& chart = *window.Chart();
    QScrollBar& scroll = *chart.ScrollBar();
    QCOMPARE(ErrorBars(chart), (QStringList{U("B-01=2"), U("C-01=1")}));
    QCOMPARE(scroll.maximum(), 10); // 26.11.2025 to 05.01.2026 is 41 days

    struct Case {
        int value;
        const char* title;
        QStringList bars;
    };
    const Case cases[] = {
        {0, "Самые частые ошибки за 26.11.2025 – 26.12.2025", {U("A-01=3"), U("B-01=2")}},
        {1, "Самые частые ошибки за 27.11.2025 – 27.12.2025", {U("B-01=2")}},
        {10, "Самые частые ошибки за 06.12.2025 – 05.01.2026", {U("B-01=2"), U("C-01=1")}},
    };
    for (const Case& c : cases) {
        scroll.setValue(c.value);
        QCOMPARE(chart.View()->chart()->title(), U(c.title));
        QCOMPARE(ErrorBars(chart), c.bars);
    }

    // A newer day moves a chart that shows the newest days along.
    tables.CountError("C-01", "В", Day(2026, 1, 20), 4);
    QTRY_COMPARE(chart.View()->chart()->title(),
                 U("Самые частые ошибки за 21.12.2025 – 20.01.2026"));
    QCOMPARE(ErrorBars(chart), QStringList{U("C-01=5")});
    QCOMPARE(scroll.value(), scroll.maximum());
}

void StatisticsChartsTest::emptyTablesGiveEmptyCharts()
{
    Tables tables;
    auto statModel = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
    auto errModel = gui::Tf_ErrorLog::MakeModel(*tables.errlog, tables.log, tables.Folder());
    gui::Tf_Statistic statistic(*statModel);
    gui::Tf_ErrorLog errors(*errModel);
    QCOMPARE(FileBars(*statistic.Chart()), QStringList());
    QCOMPARE(ErrorBars(*errors.Chart()), QStringList());
    QCOMPARE(statistic.Chart()->View()->chart()->title(), U("Файлы по дням: нет данных"));
    QCOMPARE(errors.Chart()->View()->chart()->title(), U("Самые частые ошибки: нет данных"));
    QVERIFY(!statistic.Chart()->ScrollBar()->isEnabled());
    QVERIFY(!errors.Chart()->ScrollBar()->isEnabled());
}

// A count axis labels whole numbers, so its ticks must fall on them (fractions
// of 1 were labelled "0 0 1 1").
void StatisticsChartsTest::countAxesTickOnWholeNumbers()
{
    const struct {
        int highest;
        const char* ticks;
    } cases[] = {{0, "1/1"}, {1, "1/1"}, {5, "5/1"}, {7, "8/2"}, {23, "25/5"}, {1234, "1500/500"}};
    for (const auto& c : cases) {
        Tables tables;
        tables.AddDay(Day(2026, 1, 5), c.highest, c.highest, 0);
        auto model = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
        gui::Tf_Statistic window(*model);
        QCOMPARE(CountTicks(*window.Chart()), QString::fromLatin1(c.ticks));
    }
}

// The grid and the chart share the room the clerk gives the window.
void StatisticsChartsTest::bothWindowsResizeAndShareTheRoom()
{
    Tables tables;
    auto files = gui::Tf_Statistic::MakeModel(*tables.statist, tables.log, tables.Folder());
    auto errors = gui::Tf_ErrorLog::MakeModel(*tables.errlog, tables.log, tables.Folder());
    gui::Tf_Statistic fileWindow(*files);
    gui::Tf_ErrorLog errorWindow(*errors);
    for (gui::StatisticsWindow* window : {static_cast<gui::StatisticsWindow*>(&fileWindow),
                                          static_cast<gui::StatisticsWindow*>(&errorWindow)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        const auto* splitter = window->findChild<QSplitter*>();
        const QList<int> before = splitter->sizes();
        const QSize larger = window->size() + QSize(200, 300);
        window->resize(larger);
        QTRY_COMPARE(window->size(), larger);
        QTRY_VERIFY(splitter->sizes().at(0) > before.at(0) &&
                    splitter->sizes().at(1) > before.at(1));
        window->close();
    }
}

QTEST_MAIN(StatisticsChartsTest)
#include "StatisticsChartsTest.moc"
