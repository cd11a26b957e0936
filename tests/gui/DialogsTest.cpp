// The base dialog's keys, the folder dialog, About and the message boxes.
#include "GuiTestSupport.h"
#include "data/WorkFolders.h"
#include "dialogs/FolderEdit.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/QtText.h"
#include "dialogs/Tf_Directory.h"
#include "dialogs/Tf_MotherDialog.h"
#include "kz/Cp1251Text.h"
#include "shell/TAbout_f.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using guitest::U;

namespace {

// Types Cyrillic text one character at a time (keyClicks cannot).
void TypeText(QWidget* widget, const QString& text)
{
    // Key_unknown together with the character lets the line edit insert that character as text,
    // one event per QChar.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, c, Qt::NoModifier);
}

// ProgramDir gets a trailing "/", and each work folder is that folder plus its name. For example,
// root "/t/p" gives DirIn "/t/p/In".
data::WorkFolders FoldersUnder(const QString& root)
{
    data::WorkFolders folders;
    folders.ProgramDir = root.toStdString() + "/";
    // Pairs each member pointer with its folder name, so the five assignments share one loop.
    for (auto [field, name] : {std::pair{&folders.DirIn, "In"},
                               {&folders.DirOut, "Out"},
                               {&folders.DirError, "Error"},
                               {&folders.DirLog, "Log"},
                               {&folders.DirUpd, "Upd"}})
        *field = folders.ProgramDir / name;
    return folders;
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void escCancelsAndEnterConfirmsTheBaseDialog_data();
    void escCancelsAndEnterConfirmsTheBaseDialog();
    void enterInAListAndEscWithCancelDisabledKeepTheDialogOpen();
    void enterInAFolderEditorSavesWhatWasTyped();
    void escInTheFolderDialogChangesNothing();
    void browsedFolderIsTheFolderSaved_data();
    void browsedFolderIsTheFolderSaved();
    void folderThatCannotBeMadeStopsTheSave_data();
    void folderThatCannotBeMadeStopsTheSave();
    void aboutClosesOnAnyKey_data();
    void aboutClosesOnAnyKey();
    void askWarningDefaultsToTheChosenButton();
    void baseDialogHasAFixedFrameWithOnlyTheSystemMenu();
    void shortMessageShowsItsCaptionWhole();
};

// Both Return and keypad Enter must accept; Esc must reject.
void DialogsTest::escCancelsAndEnterConfirmsTheBaseDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
}

void DialogsTest::escCancelsAndEnterConfirmsTheBaseDialog()
{
    QFETCH(int, key);
    QFETCH(int, result);
    // A bare base dialog; the line edit added below only gives the key a focused child to start
    // from.
    gui::Tf_MotherDialog dialog;
    QCOMPARE(dialog.windowTitle(), U("Диалоговая форма"));
    // The button captions are compared with their surrounding spaces as they stand.
    QCOMPARE(dialog.OkButton()->text(), U(" OK "));
    QCOMPARE(dialog.CancelButton()->text(), U(" Отмена"));
    auto* edit = new QLineEdit(&dialog);
    // open() shows the dialog window-modal without blocking, so the test can keep sending keys.
    dialog.open();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

// Enter in a list, Esc with Cancel disabled and Enter with OK disabled must each leave the dialog
// open.
void DialogsTest::enterInAListAndEscWithCancelDisabledKeepTheDialogOpen()
{
    gui::Tf_MotherDialog dialog;
    auto* list = new QListWidget(&dialog);
    list->addItem(QStringLiteral("x"));
    // The base dialog is expected to have a layout, so the list can be added to it.
    dialog.layout()->addWidget(list);
    dialog.open();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    dialog.CancelButton()->setEnabled(false);
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.OkButton()->setEnabled(false);
    auto* edit = new QLineEdit(&dialog);
    dialog.layout()->addWidget(edit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
}

// Enter does what OK does: the typed Log folder is created, the data
// module's folders change and all five keys are written, the Cyrillic folder
// in 1251.
void DialogsTest::enterInAFolderEditorSavesWhatWasTyped()
{
    guitest::ProgramFolder program;
    // config.ini already holds a [CLR] section; the expected file keeps it and adds [Directories]
    // after it.
    program.Write(QStringLiteral("config.ini"), "[CLR]\r\nCHECK=1\r\n");
    data::WorkFolders folders = FoldersUnder(program.Path(QString()));
    gui::Tf_Directory dialog(folders);
    QSignalSpy changed(&dialog, &gui::Tf_Directory::foldersChanged);
    dialog.open();
    // The folder editor wraps a QLineEdit; keys go to that editor, not to the editor's frame.
    QLineEdit* log = dialog.edtDirLog()->Editor();
    log->setFocus();
    log->clear();
    // The typed path contains Cyrillic letters, hence TypeText instead of QTest::keyClicks.
    TypeText(log, program.Path(U("Протоколы")));
    QTest::keyClick(log, Qt::Key_Return);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // One save gives exactly one foldersChanged signal.
    QCOMPARE(changed.count(), 1);
    const std::string newLog = program.Path(U("Протоколы")).toStdString();
    // The dialog changes the WorkFolders passed in by reference, so the caller's DirLog holds the
    // new path.
    QCOMPARE(folders.DirLog.native(), newLog);
    QVERIFY(std::filesystem::is_directory(newLog));
    // The keys are expected in the order In, Out, Error, Log, Upd. Only the Log value passes
    // through the 1251 conversion, because it is the only one holding Cyrillic letters.
    const std::string root = folders.ProgramDir;
    const std::string expected = "[CLR]\r\nCHECK=1\r\n[Directories]\r\nIn=" + root +
                                 "In\r\nOut=" + root + "Out\r\nError=" + root +
                                 "Error\r\nLog=" + kz::Cp1251(newLog) + "\r\nUpd=" + root +
                                 "Upd\r\n";
    QCOMPARE(program.Read(QStringLiteral("config.ini")).toStdString(), expected);
}

void DialogsTest::escInTheFolderDialogChangesNothing()
{
    guitest::ProgramFolder program;
    data::WorkFolders folders = FoldersUnder(program.Path(QString()));
    // A copy of the old path, taken before the dialog can touch `folders`.
    const std::string oldLog = folders.DirLog;
    gui::Tf_Directory dialog(folders);
    dialog.open();
    QLineEdit* log = dialog.edtDirLog()->Editor();
    log->setFocus();
    log->setText(program.Path(QStringLiteral("Other")));
    QTest::keyClick(log, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(folders.DirLog, oldLog);
    // Esc must neither write config.ini nor create the typed folder.
    QVERIFY(!QFile::exists(program.Path(QStringLiteral("config.ini"))));
    QVERIFY(!QFile::exists(program.Path(QStringLiteral("Other"))));
}

void DialogsTest::browsedFolderIsTheFolderSaved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("in1251");
    // The first name fits code page 1251; the second holds Kazakh letters that do not, so it must
    // be stored as UTF-8.
    QTest::newRow("Cyrillic") << U("Входящие") << true;
    QTest::newRow("Kazakh") << U("Кіріс Қазақстан") << false;
}

// The folder picked in the browser is the folder used and saved: no second
// folder is made, and config.ini holds it in 1251 where it can, else in UTF-8.
void DialogsTest::browsedFolderIsTheFolderSaved()
{
    QFETCH(QString, name);
    QFETCH(bool, in1251);
    guitest::ProgramFolder program;
    // The folder exists before browsing, so the snapshot below shows whether the save makes
    // another one.
    QVERIFY(QDir(program.Path(QString())).mkdir(name));
    const QString picked = program.Path(name);
    const auto folders = [&program] {
        return QDir(program.Path(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const QStringList foldersBefore = folders();
    data::WorkFolders work = FoldersUnder(program.Path(QString()));
    gui::Tf_Directory dialog(work);
    dialog.open();
    // The zero timer fires inside the file browser's modal loop. It finds the browser as the
    // active modal widget, points it at the picked folder and accepts it.
    QTimer::singleShot(0, [&picked] {
        auto* browser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(browser);
        browser->setDirectory(picked);
        static_cast<QDialog*>(browser)->accept();
    });
    // The editor's tool button opens the browser and blocks until the timer above accepts it.
    dialog.edtDirIn()->findChild<QToolButton*>()->click();
    QCOMPARE(dialog.edtDirIn()->text(), picked);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    QCOMPARE(gui::FromPath(work.DirIn), picked);
    QCOMPARE(folders(), foldersBefore);
    // The expected bytes depend on the row: 1251 for the name that fits it, UTF-8 otherwise.
    const std::string stored = in1251 ? kz::Cp1251(picked.toStdString()) : picked.toStdString();
    QVERIFY(program.Read(QStringLiteral("config.ini"))
                .startsWith(QByteArray::fromStdString("[Directories]\r\nIn=" + stored + "\r\n")));
    // Reading config.ini back through the data module must give the same path, whichever encoding
    // was written.
    QCOMPARE(gui::FromPath(data::ReadWorkFolders(work.ProgramDir).DirIn), picked);
}

void DialogsTest::folderThatCannotBeMadeStopsTheSave_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("empty");
    // Two rows: an emptied editor, and a path whose creation needs two new folder levels. Both are
    // expected to fail.
    QTest::newRow("emptied editor") << QString() << true;
    QTest::newRow("two new levels") << QStringLiteral("New/Deeper") << false;
}

// The message names the text as typed; the dialog still closes with OK, the
// folders and config.ini stay as they were.
void DialogsTest::folderThatCannotBeMadeStopsTheSave()
{
    QFETCH(QString, relative);
    QFETCH(bool, empty);
    guitest::ProgramFolder program;
    data::WorkFolders folders = FoldersUnder(program.Path(QString()));
    const data::WorkFolders before = folders;
    gui::Tf_Directory dialog(folders);
    const QString typed = empty ? QString() : program.Path(relative);
    // The text is set before the dialog opens, so only the OK click triggers the save.
    dialog.edtDirUpd()->setText(typed);
    dialog.open();
    // Installed before OK, so the error box is recorded and answered here instead of waiting on
    // screen.
    guitest::MessageBoxAnswerer answerer;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

    // The message ends with the editor's text verbatim, which is empty in the first row.
    QCOMPARE(answerer.texts, QStringList{U("Не могу создать папку ") + typed});
    QCOMPARE(answerer.icons.value(0), QMessageBox::Critical);
    // The failure does not keep the dialog open; it still closes as accepted, with the folders
    // unchanged.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(folders.DirUpd, before.DirUpd);
    QVERIFY(!QFile::exists(program.Path(QStringLiteral("config.ini"))));
}

void DialogsTest::aboutClosesOnAnyKey_data()
{
    QTest::addColumn<int>("key");
    // The rows cover Esc, Enter, a letter and a function key, so no key is singled out.
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("letter") << int(Qt::Key_A);
    QTest::newRow("F1") << int(Qt::Key_F1);
}

void DialogsTest::aboutClosesOnAnyKey()
{
    QFETCH(int, key);
    gui::TAbout_f about;
    about.open();
    // The key must reach a window that is already exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(about.findChildren<QLabel*>().size() > 5);
    // Only the fixed beginning of the version line is checked.
    QVERIFY(gui::TAbout_f::VersionLine().startsWith(U("v. 1.0.0.0 (2014) ")));
    QTest::keyClick(&about, Qt::Key(key));
    QVERIFY(!about.isVisible());
}

void DialogsTest::askWarningDefaultsToTheChosenButton()
{
    using gui::WarningDefault;
    // Every box is answered with No. Since Answer falls back to a box's default button when No is
    // missing, each box below that returns No must offer No.
    guitest::MessageBoxAnswerer answerer(QMessageBox::No);
    QCOMPARE(gui::AskWarning(U("Удалить?"), QString(), WarningDefault::Yes), QMessageBox::No);
    QCOMPARE(gui::AskWarning(U("Удалить?"), QString(), WarningDefault::No), QMessageBox::No);
    // A non-empty caption replaces the default warning title.
    QCOMPARE(gui::AskWarning(U("Удалить?"), U("Вопрос"), WarningDefault::Cancel), QMessageBox::No);
    QCOMPARE(answerer.titles, (QStringList{U("Предупреждение"), U("Предупреждение"), U("Вопрос")}));
    QCOMPARE(answerer.defaults, (QList{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
    // The answerer still says No, but an information box evidently lacks that button, so Answer
    // returns its default, Ok.
    QCOMPARE(gui::ShowInfo(U("Готово")), QMessageBox::Ok);
    QCOMPARE(answerer.titles.last(), U("Информация"));
}

void DialogsTest::baseDialogHasAFixedFrameWithOnlyTheSystemMenu()
{
    gui::Tf_MotherDialog dialog;
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The custom hint together with only the system menu hint means no minimize or maximize
    // buttons.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Equal minimum and maximum sizes mean the frame cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

// A box of two words is still as wide as its caption and the frame's buttons.
void DialogsTest::shortMessageShowsItsCaptionWhole()
{
    QWidget owner;
    owner.show();
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    // No answerer is installed here, so a real QMessageBox is made as a child of `owner`, and the
    // answer comes through the callback.
    gui::OpenMessageBox(
        {.icon = QMessageBox::Information, .caption = U("Информация"), .text = U("Поиск закончен")},
        &owner, [&pressed](QMessageBox::StandardButton button) { pressed = button; });
    auto* box = owner.findChild<QMessageBox*>();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // The box must be at least as wide as its title's text plus 100 pixels left for the frame's
    // buttons.
    QVERIFY(box->width() >= box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100);
    box->button(QMessageBox::Ok)->click();
    // QTRY_COMPARE, because the callback may be delivered through the event loop after the click.
    QTRY_COMPARE(pressed, QMessageBox::Ok);
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
