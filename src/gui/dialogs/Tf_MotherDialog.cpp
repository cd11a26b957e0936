#include "Tf_MotherDialog.h"

#include "HelpWindow.h"
#include "MessageBoxes.h"
#include "QtText.h"
#include "kz/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QListView>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace gui {

namespace {

QToolButton* AddButton(QToolBar* bar, QStyle::StandardPixmap icon, const QString& caption,
                       const QString& hint)
{
    auto* button = new QToolButton(bar);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

} // namespace

Tf_MotherDialog::Tf_MotherDialog(QWidget* parent)
    : QDialog(parent), m_bevel(new QFrame(this)), m_tbarOk(new QToolBar(this))
{
    SetFrame(Frame::Fixed);
    setWindowTitle(QStringLiteral("Диалоговая форма"));
    setMinimumSize(300, 100);
    m_bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_tbOk = AddButton(m_tbarOk, QStyle::SP_DialogOkButton, QStringLiteral(" OK "),
                       QStringLiteral("Сохранить"));
    m_tbCancel = AddButton(m_tbarOk, QStyle::SP_DialogCancelButton, QStringLiteral(" Отмена"),
                           QStringLiteral("Закрыть"));
    m_tbOk->setObjectName(QStringLiteral("tb_OK"));
    m_tbCancel->setObjectName(QStringLiteral("tb_Cancel"));
    connect(m_tbOk, &QToolButton::clicked, this, [this] { tb_OKClick(); });
    connect(m_tbCancel, &QToolButton::clicked, this, [this] { tb_CancelClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bevel, 1);
    layout->addWidget(m_tbarOk, 0, Qt::AlignRight);
}

void Tf_MotherDialog::tb_OKClick()
{
    accept();
}

void Tf_MotherDialog::tb_CancelClick()
{
    reject();
}

void Tf_MotherDialog::HideOkBar()
{
    m_tbarOk->hide();
}

void Tf_MotherDialog::SetFrame(Frame frame, bool maximiseButton)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame == Frame::Fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (maximiseButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    m_frame = frame;
}

// Esc closes the dialog only through its enabled Cancel button.
void Tf_MotherDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

void Tf_MotherDialog::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
    if (m_frame == Frame::Fixed)
        setFixedSize(size());
}

void Tf_MotherDialog::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// Key preview: keys meant for this dialog or any of its controls come here first.
bool Tf_MotherDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target != this && !isAncestorOf(target))
        return false;
    return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
}

bool Tf_MotherDialog::FormKeyDown(int key)
{
    if (key == Qt::Key_F1) {
        ShowHelpTopic();
        return true;
    }
    if (key == Qt::Key_Escape && m_tbCancel->isEnabled()) {
        // Moving the focus away and back lets the focused editor finish its input.
        focusNextChild();
        focusPreviousChild();
        tb_CancelClick();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && m_tbOk->isEnabled() && !FocusNeedsEnter()) {
        tb_OKClick();
        return true;
    }
    return false;
}

// Lists and grids take Enter themselves (their cell editors too, which post
// the edit with it, and the date editor's calendar), as does a combo box with
// its list open. A tree does not: Enter on its node confirms the dialog.
bool Tf_MotherDialog::FocusNeedsEnter() const
{
    QWidget* focus = focusWidget();
    for (QWidget* w = focus; w && w != this; w = w->parentWidget())
        if (qobject_cast<QListView*>(w) || qobject_cast<QTableView*>(w))
            return true;
    auto* combo = qobject_cast<QComboBox*>(focus);
    return combo && combo->view()->isVisible();
}

// From the key preview, where nothing may be thrown: a missing help page is
// told in a box.
void Tf_MotherDialog::ShowHelpTopic()
{
    try {
        ShowHelp(this, m_helpTopic);
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

} // namespace gui
