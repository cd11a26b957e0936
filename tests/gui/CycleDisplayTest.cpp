// The cycle's view on bare widgets, without the main window: what a cycle
// reports reaches the widgets by its end, and a window left open for long
// keeps the monitor to the last files and each list to its last names.
#include "shell/CycleDisplay.h"

#include "GuiTestSupport.h"
#include "kz/Cp1251Text.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

using guitest::U;

namespace {

// Rejected-line style; the first test checks that it reaches the monitor as a red, bold character
// format.
constexpr cycle::LineStyle kBoldRed{true, cycle::LineColor::Red};

struct Widgets {
    // The display gets the five widgets in this order: monitor, counters, accepted, rejected,
    // status. It also gets a callback that counts stop requests. The widgets are declared before
    // `display`, so they already exist when it is constructed and are destroyed only after it.
    Widgets() : display({&monitor, &counters, &accepted, &rejected, &status}, [this] { ++stops; })
    {
    }
    QStringList Items(const QListWidget& list) const
    {
        // Reads the list row by row, so the order of the returned texts is the order in which
        // entries stand in the widget.
        QStringList items;
        for (int i = 0; i < list.count(); ++i)
            items << list.item(i)->text();
        return items;
    }
    // As the cycle shows a file: heading, name with its code-page note, details.
    void ShowFile(int number)
    {
        // Each shown file takes exactly four monitor blocks: heading, path, detail and " ".
        // AppendToLastLine adds " (WIN)" to the path block instead of starting a fifth block,
        // which the 4 * kMonitorFiles count relies on.
        display.AddMonitorLine("head", {});
        display.AddMonitorPath("f" + std::to_string(number) + ".txt", {true});
        display.AppendToLastLine(" (WIN)");
        display.AddMonitorLine("detail", {});
        display.AddMonitorLine(" ", {});
    }

    QPlainTextEdit monitor;
    QListWidget counters;
    QListWidget accepted;
    QListWidget rejected;
    QLabel status;
    int stops = 0;
    // Declared last so that it is destroyed first, while the widgets it writes to still exist.
    gui::CycleDisplay display;
};

} // namespace

class CycleDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void aCycleShowsEverythingByItsEnd();
    void theMonitorKeepsTheLinesOfTheLastFiles();
    void eachListKeepsItsLastNamesAndTheCountersStayExact();
    void aRejectedEntryKeepsWhereItsFileLies();
    void stopIsPassedToTheWindow();
};

void CycleDisplayTest::aCycleShowsEverythingByItsEnd()
{
    Widgets widgets;
    // All checks come after EndCycle, because the widgets are only required to show the cycle's
    // reports by its end.
    widgets.display.BeginCycle();
    widgets.ShowFile(1);
    // The display takes 1251 bytes; the comparison below expects the same text back as Unicode in
    // the widget.
    widgets.display.AddMonitorLine(kz::Cp1251("ОТВЕРГНУТ"), kBoldRed);
    widgets.display.SetStatus(kz::Cp1251("Файл отвергнут"));
    widgets.display.ShowCounter(cycle::FileCounter::Rejected, 7);
    widgets.display.AddRejected("f1.txt", 3, "/LogErr/f1.txt_3.err", 1);
    widgets.display.AddAccepted("f2.txt");
    widgets.display.EndCycle();

    // The five calls before EndCycle give five blocks: the four of ShowFile and then the rejected
    // line.
    QCOMPARE(widgets.monitor.toPlainText(), U("head\nf1.txt (WIN)\ndetail\n \nОТВЕРГНУТ"));
    // Takes the format of the first fragment of the last block, which is the rejected line added
    // with kBoldRed.
    const QTextCharFormat last =
        widgets.monitor.document()->lastBlock().begin().fragment().charFormat();
    QCOMPARE(last.foreground().color(), QColor(Qt::red));
    QCOMPARE(last.fontWeight(), int(QFont::Bold));
    QCOMPARE(widgets.status.text(), U("Файл отвергнут"));
    // The Rejected counter lands on row 3, because the counters list interleaves separator rows:
    // received, hyphens, accepted, rejected, hyphens.
    QCOMPARE(widgets.counters.item(3)->text(), U("Ошибочные файлы : 7"));
    // A rejected entry reads name, colon, then the number passed second. Its report path is kept
    // as bytes under Qt::UserRole.
    QCOMPARE(widgets.Items(widgets.rejected), QStringList{QStringLiteral("f1.txt:3")});
    QCOMPARE(widgets.rejected.item(0)->data(Qt::UserRole).toByteArray(),
             QByteArray("/LogErr/f1.txt_3.err"));
    QCOMPARE(widgets.Items(widgets.accepted), QStringList{QStringLiteral("f2.txt")});
}

// The monitor starts with the heading of the oldest file kept, also after a
// clear; the lines of one file are never split.
void CycleDisplayTest::theMonitorKeepsTheLinesOfTheLastFiles()
{
    Widgets widgets;
    // The second pass, with fewer surplus files, shows that Clear leaves nothing from the first
    // pass behind. With extra = 3 the oldest file kept is f4, and with extra = 1 it is f2.
    for (const int extra : {3, 1}) {
        widgets.display.Clear();
        widgets.display.BeginCycle();
        for (int file = 1; file <= gui::CycleDisplay::kMonitorFiles + extra; ++file)
            widgets.ShowFile(file);
        widgets.display.EndCycle();
        const QTextDocument& monitor = *widgets.monitor.document();
        // Only whole files are kept: kMonitorFiles files of four blocks each.
        QCOMPARE(monitor.blockCount(), 4 * gui::CycleDisplay::kMonitorFiles);
        QCOMPARE(monitor.firstBlock().text(), QStringLiteral("head"));
        QCOMPARE(monitor.firstBlock().next().text(),
                 QStringLiteral("f%1.txt (WIN)").arg(extra + 1));
        QCOMPARE(monitor.lastBlock().text(), QStringLiteral(" "));
    }
}

void CycleDisplayTest::eachListKeepsItsLastNamesAndTheCountersStayExact()
{
    Widgets widgets;
    // Two more names than a list keeps, so the first two are dropped; ok3 and bad3:3 become the
    // oldest entries left.
    const int names = gui::CycleDisplay::kListNames + 2;
    widgets.display.BeginCycle();
    for (int i = 1; i <= names; ++i) {
        widgets.display.AddAccepted("ok" + std::to_string(i));
        widgets.display.AddRejected("bad" + std::to_string(i), i, "/r", 1);
        // The counter is overwritten on every call. Its last value, 2 * names, must survive even
        // though the lists are trimmed.
        widgets.display.ShowCounter(cycle::FileCounter::Received, 2 * i);
    }
    widgets.display.EndCycle();
    QCOMPARE(widgets.accepted.count(), gui::CycleDisplay::kListNames);
    QCOMPARE(widgets.accepted.item(0)->text(), QStringLiteral("ok3"));
    QCOMPARE(widgets.rejected.count(), gui::CycleDisplay::kListNames);
    QCOMPARE(widgets.rejected.item(0)->text(), QStringLiteral("bad3:3"));
    QCOMPARE(widgets.rejected.item(widgets.rejected.count() - 1)->text(),
             QStringLiteral("bad%1:%1").arg(names));
    // Row 0 of the counters list is the received count.
    QCOMPARE(widgets.counters.item(0)->text(), U("Поступившие файлы : %1").arg(2 * names));
}

// The move is told after the entry, which may still wait for a repaint or
// already be in the list; a move of another report changes no entry.
void CycleDisplayTest::aRejectedEntryKeepsWhereItsFileLies()
{
    Widgets widgets;
    widgets.display.BeginCycle();
    widgets.display.AddRejected("a.txt", 1, "/LogErr/a.txt_1.err", 1);
    // This move is reported inside the cycle, where the entry may still be waiting for the
    // end-of-cycle repaint.
    widgets.display.RejectedFileMoved("/LogErr/a.txt_1.err", "/Error/KZ12");
    widgets.display.EndCycle();
    widgets.display.AddRejected("b.txt", 1, "/LogErr/b.txt_1.err", 1);
    // This move comes after EndCycle, when the entry already stands in the list.
    widgets.display.RejectedFileMoved("/LogErr/b.txt_1.err", "/Error/b.txt_1");
    // A second move for a.txt's report arrives after its entry already holds a destination. The
    // test expects row 0 to keep the first destination.
    widgets.display.RejectedFileMoved("/LogErr/a.txt_1.err", "/Error/elsewhere");

    const auto movedTo = [&](int row) {
        // The move target is read from the display's own role, kMovedToRole, not from
        // Qt::UserRole, which holds the report path.
        return widgets.rejected.item(row)->data(gui::CycleDisplay::kMovedToRole).toByteArray();
    };
    QCOMPARE(widgets.Items(widgets.rejected), (QStringList{U("a.txt:1"), U("b.txt:1")}));
    QCOMPARE(movedTo(0), QByteArray("/Error/KZ12"));
    QCOMPARE(movedTo(1), QByteArray("/Error/b.txt_1"));
}

void CycleDisplayTest::stopIsPassedToTheWindow()
{
    Widgets widgets;
    // StopProcessing is expected to reach only the callback given at construction, exactly once.
    widgets.display.StopProcessing();
    QCOMPARE(widgets.stops, 1);
}

QTEST_MAIN(CycleDisplayTest)
#include "CycleDisplayTest.moc"
