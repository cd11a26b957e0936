#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace gui {

// An edit field for a folder with a button that opens a folder browser.
class FolderEdit : public QWidget {
    Q_OBJECT
public:
    explicit FolderEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* Editor() const { return m_edit; }

private:
    void Browse();

    QLineEdit* m_edit;
    QToolButton* m_browse;
};

} // namespace gui
