#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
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
    void Write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir m_temp;
};

// Answers every message box that becomes the active modal window: records
// its icon and text, then presses its OK (or `answer`) button.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);

    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QStringList titles;
    QList<QMessageBox::StandardButton> defaults;

private:
    void Poll();

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// Text as QString from a UTF-8 literal (the build forbids implicit casts).
inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace guitest
