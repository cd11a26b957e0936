/*
 * Builds two aids for the GUI tests. ProgramFolder creates a temporary program folder laid out
 * from the delivered one and reads or writes files by paths relative to it. MessageBoxAnswerer
 * installs itself as the program's message-box hook on construction and removes it on destruction.
 * It records every box, answers blocking boxes itself and holds the callback of a non-blocking box
 * until the test presses a button.
 */
#include "GuiTestSupport.h"

#include "support/ProgramFolderLayout.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace guitest {

ProgramFolder::ProgramFolder(const QString& name)
    : m_temp(QDir::tempPath() + u'/' + name + QStringLiteral("-XXXXXX"))
{
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, m_temp.path().toStdString());
}

std::string ProgramFolder::Dir() const
{
    return m_temp.path().toStdString() + "/";
}

QString ProgramFolder::Path(const QString& relative) const
{
    return m_temp.filePath(relative);
}

void ProgramFolder::Remove(const QString& relative) const
{
    std::filesystem::remove_all(Path(relative).toStdString());
}

QByteArray ProgramFolder::Read(const QString& relative) const
{
    QFile file(Path(relative));
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    QFile file(Path(relative));
    // The parent folders are made first, so writing to a path such as "LogErr/x.err" works in a
    // fresh folder.
    QDir().mkpath(QFileInfo(file).path());
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
{
    gui::SetMessageBoxHook(this);
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    // Clears the hook unconditionally, so two answerers alive at once would leave none installed
    // after the inner one dies.
    gui::SetMessageBoxHook(nullptr);
}

void MessageBoxAnswerer::Record(const gui::MessageBoxContent& box)
{
    texts << box.text;
    icons << box.icon;
    titles << box.caption;
    defaults << box.defaultButton;
}

// As a modal box would, the event loop runs while the box is up.
QMessageBox::StandardButton MessageBoxAnswerer::Answer(const gui::MessageBoxContent& box)
{
    Record(box);
    QEventLoop loop;
    // The zero timer quits the loop once events already queued have been processed, which mimics
    // one pass of a modal box's loop.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    // For example, a box offering Yes|No with default Yes, answered with Ok, returns Yes.
    return box.buttons.testFlag(m_answer) ? m_answer : box.defaultButton;
}

void MessageBoxAnswerer::Open(const gui::MessageBoxContent& box, gui::BoxAnswered answered)
{
    Record(box);
    m_open = std::move(answered);
}

void MessageBoxAnswerer::AnswerOpenBox(QMessageBox::StandardButton button)
{
    // The callback is cleared before it is called, so BoxOpen is false during the callback and a
    // box opened from inside it is kept.
    gui::BoxAnswered answered = std::exchange(m_open, nullptr);
    QVERIFY(answered);
    answered(button);
}

} // namespace guitest
