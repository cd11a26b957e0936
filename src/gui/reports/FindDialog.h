#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace gui {

// The find dialog beside a text window: the text to find, the direction and
// a find-next button. It stays open; each press asks the window to search.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent);

    QString FindText() const;
    bool Down() const;
    // Shows the dialog with the direction set downwards.
    void Start();

signals:
    void findNext();

private:
    QLineEdit* m_text;
    QRadioButton* m_down;
};

// One find-next in `memo` with kz::SearchText: downwards from the end of the
// selection (from the very start when nothing is selected), upwards from the
// selection start. A match becomes the selection; a miss says "Поиск
// закончен" and keeps the selection. Answers whether it found.
bool FindNextInMemo(QPlainTextEdit& memo, const QString& findText, bool down);

} // namespace gui
