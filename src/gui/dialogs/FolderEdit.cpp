/*
 * A composite widget: a line edit that takes the stretch and the focus, beside a tool button. A
 * click on the button opens a folder chooser that starts at the edit's current text and writes the
 * chosen folder back.
 */
#include "FolderEdit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace gui {

FolderEdit::FolderEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    m_browse->setText(QStringLiteral("..."));
    // The button takes no focus, so tabbing moves straight from one edit field to the next.
    m_browse->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    setFocusProxy(m_edit);
    connect(m_browse, &QToolButton::clicked, this, &FolderEdit::Browse);
}

QString FolderEdit::text() const
{
    return m_edit->text();
}

void FolderEdit::setText(const QString& text)
{
    m_edit->setText(text);
}

void FolderEdit::Browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), m_edit->text());
    if (!chosen.isEmpty())
        m_edit->setText(chosen);
}

} // namespace gui
