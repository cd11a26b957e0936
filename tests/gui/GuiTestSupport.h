#pragma once

#include "dialogs/MessageBoxes.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace guitest {

// A fresh program folder laid out from the delivered one: its tables empty,
// its work folders empty (the delivered folder may have been used by a run).
class ProgramFolder {
public:
    // The folder's name starts with `name`.
    explicit ProgramFolder(const QString& name = QStringLiteral("mt102"));
    // The folder with a trailing "/", as the data module wants it.
    std::string Dir() const;
    QString Path(const QString& relative) const;
    void Remove(const QString& relative) const;
    // The whole file as bytes.
    QByteArray Read(const QString& relative) const;
    // Writes the file, making its folders as needed.
    void Write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir m_temp;
};

// Takes every message box of the program instead of the screen while it
// lives: records each box, answers a modal box with `answer` (its default
// button when it lacks that one) after running the event loop once, as a
// modal box does while it is up, and keeps a box that does not wait open
// until AnswerOpenBox.
class MessageBoxAnswerer final : public gui::MessageBoxHook {
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~MessageBoxAnswerer() override;
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    QMessageBox::StandardButton Answer(const gui::MessageBoxContent& box) override;
    void Open(const gui::MessageBoxContent& box, gui::BoxAnswered answered) override;

    bool BoxOpen() const { return static_cast<bool>(m_open); }
    // Presses `button` on the open box.
    void AnswerOpenBox(QMessageBox::StandardButton button = QMessageBox::Ok);

    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QStringList titles;
    QList<QMessageBox::StandardButton> defaults;

private:
    void Record(const gui::MessageBoxContent& box);

    QMessageBox::StandardButton m_answer;
    gui::BoxAnswered m_open;
};

// Text as QString from a UTF-8 literal (the build forbids implicit casts).
inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace guitest
