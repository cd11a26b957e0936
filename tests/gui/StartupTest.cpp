// Start-up through the program entry: the messages the user sees, in order,
// when parts of the program folder are missing.
#include "GuiTestSupport.h"
#include "app/Program.h"
#include "app/RussianTranslation.h"
#include "dialogs/OpenFileDialog.h"
#include "shell/TAbout_f.h"
#include "shell/TfrmMain.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using guitest::U;

namespace {

// IdleCycle is a cycle runner whose Run returns a default CycleResult and whose ResetCounters does
// nothing, so the program can start without processing any files.
class IdleCycle final : public gui::CycleRunner {
public:
    cycle::CycleResult Run() override { return {}; }
    void ResetCounters() override {}
};

// This factory is handed to RunProgram. It ignores the data module, clock and view, and returns an
// IdleCycle.
std::unique_ptr<gui::CycleRunner> MakeIdleCycle(data::TDmod1&, const kz::Clock&, cycle::CycleView&)
{
    return std::make_unique<IdleCycle>();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void missingPartsShowTheFirstMessageAndEndTheProgram_data();
    void missingPartsShowTheFirstMessageAndEndTheProgram();
    void openFileDialogSpeaksRussianWithColumnsUncut();
    void mainWindowShowsOnlyOnceTheSplashIsGone();
};

// Each row names the parts removed from a fresh program folder, the message texts expected in the
// order they are shown, and their icons.
void StartupTest::missingPartsShowTheFirstMessageAndEndTheProgram_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QMessageBox::Icon>>("icons");
    const QString config = U("Файлы, необходимые для работы программы, не найдены.\n"
                             "Программа будет закрыта");
    const QString library = U("Не удалось подгрузить библиотеку kolva32.dll\n"
                              "Проверте, находится ли файл kolva32.dll в папке с программой.\n"
                              "Программа будет закрыта.");
    QTest::newRow("CONFIG") << QStringList{QStringLiteral("CONFIG")} << QStringList{config}
                            << QList{QMessageBox::NoIcon};
    QTest::newRow("library") << QStringList{QStringLiteral("kolva32.dll")} << QStringList{library}
                             << QList{QMessageBox::NoIcon};
    // With both parts removed, only the CONFIG message is expected: the first missing part ends
    // the program before the library is checked.
    QTest::newRow("CONFIG and library")
        << QStringList{QStringLiteral("CONFIG"), QStringLiteral("kolva32.dll")}
        << QStringList{config} << QList{QMessageBox::NoIcon};
    QTest::newRow("SIC.dbf") << QStringList{QStringLiteral("CONFIG/SIC.dbf")}
                             << QStringList{QStringLiteral("SIC")} << QList{QMessageBox::Critical};
}

void StartupTest::missingPartsShowTheFirstMessageAndEndTheProgram()
{
    QFETCH(QStringList, removed);
    QFETCH(QStringList, texts);
    QFETCH(QList<QMessageBox::Icon>, icons);
    guitest::ProgramFolder program;
    for (const QString& part : removed)
        program.Remove(part);
    // For the SIC.dbf row, the expected message contains the program folder's own path. That path
    // exists only once ProgramFolder is made, so the text is built here.
    if (texts == QStringList{QStringLiteral("SIC")})
        texts = {U("В папке ") + program.Path(QString()) +
                 U("/CONFIG/\nне найден файл \"SIC.dbf\" необходимый для\nправильной работы "
                   "программы.")};
    // The answerer is made before RunProgram so that it collects the text, icon and title of every
    // message box shown during start-up.
    guitest::MessageBoxAnswerer answerer;
    // Any missing part must make the program end with status 1.
    QCOMPARE(gui::RunProgram(program.Dir(), MakeIdleCycle), 1);
    QCOMPARE(answerer.texts, texts);
    QCOMPARE(answerer.icons, icons);
    // Only the first title is compared. value(0) yields an empty string, rather than failing, if
    // no box was shown.
    QCOMPARE(answerer.titles.value(0), U("Приём SWIFT-файлов"));
}

// Qt's own dialogs speak Russian whatever the locale, and the open-file
// dialog shows sizes and types whole.
void StartupTest::openFileDialogSpeaksRussianWithColumnsUncut()
{
    // The translation must be installed before the dialog is made, so that its labels and buttons
    // are created in Russian.
    gui::InstallRussianTranslation();
    guitest::ProgramFolder program;
    // The file has a long Cyrillic name with spaces and 860 bytes of content, so the name, size
    // and type columns all have text to fit.
    program.Write(U("Out/платёжное поручение банка.txt"), QByteArray(860, 'x'));
    const auto dialog =
        gui::MakeOpenFileDialog(nullptr, U("Открыть SWIFT-файл"), program.Path(U("Out")));
    dialog->open();
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), U("Перейти к:"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(), U("&Имя файла:"));
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), U("&Открыть"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), U("Отмена"));
    const auto* tree = dialog->findChild<QTreeView*>();
    // The tree is viewed through its base class, where sizeHintForColumn is public.
    const QAbstractItemView* view = tree;
    // QTRY_ retries until the dialog's model lists the one file, since that listing fills in after
    // open().
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
    // Every column must become at least as wide as its widest content needs, so no size or type is
    // cut short.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        QTRY_VERIFY(tree->columnWidth(column) >= view->sizeHintForColumn(column));
}

// What is on the screen, seen every few milliseconds: the splash alone, then
// the main window alone, which the probe closes to end the program.
void StartupTest::mainWindowShowsOnlyOnceTheSplashIsGone()
{
    guitest::ProgramFolder program;
    QStringList seen;
    QTimer probe;
    // Every 2 ms the probe notes which windows are visible and appends the state only when it
    // differs from the last one. For example, the samples splash, splash, main, main give {"splash
    // ", "main "}.
    QObject::connect(&probe, &QTimer::timeout, [&seen] {
        QString state;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<gui::TAbout_f*>(window) && window->isVisible())
                state += QStringLiteral("splash ");
            if (qobject_cast<gui::TfrmMain*>(window) && window->isVisible()) {
                state += QStringLiteral("main ");
                // Closing the main window is what lets RunProgram return. Without it the test
                // would not end.
                window->close();
            }
        }
        // A moment with both windows visible would record "splash main " and fail the comparison
        // below.
        if (!state.isEmpty() && (seen.isEmpty() || seen.constLast() != state))
            seen << state;
    });
    probe.start(2);
    // A normal start followed by closing the main window ends with status 0.
    QCOMPARE(gui::RunProgram(program.Dir(), MakeIdleCycle), 0);
    QCOMPARE(seen, (QStringList{QStringLiteral("splash "), QStringLiteral("main ")}));
}

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
