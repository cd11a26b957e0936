// Start-up through the program entry: the messages the user sees, in order,
// when parts of the program folder are missing.
#include "GuiTestSupport.h"
#include "app/Program.h"

#include <QTest>

using guitest::U;

namespace {

class IdleCycle final : public gui::CycleRunner {
public:
    cycle::CycleResult Run() override { return {}; }
    void ResetCounters() override {}
};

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
};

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
    if (texts == QStringList{QStringLiteral("SIC")})
        texts = {U("В папке ") + program.Path(QString()) +
                 U("/CONFIG/\nне найден файл \"SIC.dbf\" необходимый для\nправильной работы "
                   "программы.")};
    guitest::MessageBoxAnswerer answerer;
    QCOMPARE(gui::RunProgram(program.Dir(), MakeIdleCycle), 1);
    QCOMPARE(answerer.texts, texts);
    QCOMPARE(answerer.icons, icons);
    QCOMPARE(answerer.titles.value(0), U("Приём SWIFT-файлов"));
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
