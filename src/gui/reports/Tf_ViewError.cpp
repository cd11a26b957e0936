/*
 * Builds the error-report viewer: a ReportTextView owns the memo and the find dialog, and the
 * constructor puts a find button and a print button in a bar above that memo. The print button's
 * click asks ReportTextView for a preview, using the template looked up under the program folder.
 * F3 and the find button both lead to the same find dialog. LoadFile only hands the path on to
 * ReportTextView.
 */
#include "Tf_ViewError.h"

#include "FindDialog.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

namespace gui {

Tf_ViewError::Tf_ViewError(const std::filesystem::path& programDir, QWidget* parent)
    : Tf_MotherDialog(parent), m_text(*this, Bevel(), QStringLiteral("MemoLogError"))
{
    setWindowTitle(QStringLiteral("Просмотр ошибок"));
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(23);
    resize(688, 387);
    Memo()->setFrameShape(QFrame::NoFrame);
    Memo()->setStyleSheet(QStringLiteral("background: white;"));

    // The print button is made first because it needs the program folder to find its template.
    QToolButton* print = NewPrintButton(programDir);
    auto* bar = new QHBoxLayout;
    bar->addWidget(NewFindButtonOnF3());
    bar->addWidget(print);
    bar->addStretch();
    m_text.LayOut(bar, Memo());
}

QToolButton* Tf_ViewError::NewPrintButton(const std::filesystem::path& programDir)
{
    QToolButton* print =
        m_text.NewPrintButton(QStringLiteral("ToolButton1"), QStringLiteral(" Печать "),
                              ReportTemplate(programDir, "Error.frf", "TEXT"));
    // Connecting with `this` as the context drops the link when the dialog is destroyed, so the
    // captured `this` is never used after that.
    connect(print, &QToolButton::clicked, this, [this] { m_text.Preview(); });
    return print;
}

// F3 anywhere in the window opens the find dialog, as the button does.
QToolButton* Tf_ViewError::NewFindButtonOnF3()
{
    auto* action2 = new QAction(QStringLiteral(" Найти "), this);
    action2->setObjectName(QStringLiteral("Action2"));
    action2->setShortcut(Qt::Key_F3);
    // With this context F3 fires while focus is anywhere inside this dialog, but not in other
    // windows.
    action2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An action fires its shortcut only once a widget holds it, so this line is what makes F3 work
    // at all.
    addAction(action2);
    // The button takes the action's caption so that both read the same.
    QToolButton* find = m_text.NewFindButton(action2->text());
    connect(action2, &QAction::triggered, Find(), &FindDialog::Start);
    return find;
}

void Tf_ViewError::LoadFile(const std::filesystem::path& path)
{
    m_text.ShowFile(path);
}

} // namespace gui
