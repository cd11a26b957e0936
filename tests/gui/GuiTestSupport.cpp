#include "GuiTestSupport.h"

#include "../data/TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    QFile file(Path(relative));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(10);
}

void MessageBoxAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    texts << box->text();
    icons << box->icon();
    titles << box->windowTitle();
    defaults << (box->defaultButton() ? box->standardButton(box->defaultButton())
                                      : QMessageBox::NoButton);
    QAbstractButton* button = box->button(m_answer);
    if (!button)
        button = box->defaultButton();
    button ? button->click() : box->done(m_answer);
}

} // namespace guitest
