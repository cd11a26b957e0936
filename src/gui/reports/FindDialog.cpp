/*
 * Builds the find dialog and performs one find-next step in a plain text memo. The dialog only
 * holds the text and the direction and emits findNext on each press of its button; the window then
 * calls FindNextInMemo with FindText and Down. FindNextInMemo converts both the memo and the
 * search text to Windows-1251 and calls kz::SearchText with positions counted from 1, where 0
 * means no match. It then turns a match back into the memo's selection.
 */
#include "FindDialog.h"

#include "dialogs/MessageBoxes.h"
#include "dialogs/QtText.h"
#include "kz/SearchText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gui {

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent), m_text(new QLineEdit(this)),
      m_down(new QRadioButton(QStringLiteral("Вниз"), this))
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Найти"));
    auto* direction = new QGroupBox(QStringLiteral("Направление"), this);
    auto* up = new QRadioButton(QStringLiteral("Вверх"), direction);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(up);
    directions->addWidget(m_down);
    // Downward is the default here, and Start sets it again each time the dialog is shown.
    m_down->setChecked(true);

    auto* findNextButton = new QPushButton(QStringLiteral("Найти далее"), this);
    findNextButton->setObjectName(QStringLiteral("FindNext"));
    // Enter in the text field presses Find next.
    findNextButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(findNextButton, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* what = new QHBoxLayout;
    what->addWidget(new QLabel(QStringLiteral("Что:"), this));
    what->addWidget(m_text);
    auto* left = new QVBoxLayout;
    left->addLayout(what);
    left->addWidget(direction);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNextButton);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
}

QString FindDialog::FindText() const
{
    return m_text->text();
}

bool FindDialog::Down() const
{
    return m_down->isChecked();
}

void FindDialog::Start()
{
    m_down->setChecked(true);
    show();
    raise();
    activateWindow();
}

// Positions of the memo's text and of the searched text agree: every line is
// followed by one line break character in both.
bool FindNextInMemo(QPlainTextEdit& memo, const QString& findText, bool down)
{
    const std::string find = ToCp1251(findText);
    const std::string text = ToCp1251(memo.toPlainText() + u'\n');
    const QTextCursor selection = memo.textCursor();
    const int selStart = selection.selectionStart();
    int found = 0;
    if (down) {
        // The selection end, counted from 0, is the 1-based position of the character just after
        // the selection, so the search starts right after it. With no selection, it starts at 1,
        // the first character.
        const int start = selection.hasSelection() ? selection.selectionEnd() : 0;
        found = kz::SearchText(find, text, start + 1, static_cast<int>(text.size()) + 1);
    } else {
        // selStart, read as a 1-based position, is the character just before the selection; the
        // upward search runs from there back to position 1.
        found = kz::SearchText(find, text, selStart, 1);
    }
    if (found == 0) {
        ShowInfo(QStringLiteral("Поиск закончен"));
        return false;
    }
    QTextCursor match(memo.document());
    // Converts the 1-based match back to the memo's 0-based positions and selects find.size()
    // characters.
    match.setPosition(found - 1);
    match.setPosition(found - 1 + static_cast<int>(find.size()), QTextCursor::KeepAnchor);
    memo.setTextCursor(match);
    return true;
}

} // namespace gui
