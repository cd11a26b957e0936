#include "Tf_ViewError.h"

#include "FindDialog.h"
#include "ReportText.h"
#include "ToolButton.h"
#include "dialogs/QtText.h"
#include "dialogs/ReadOnlyText.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace gui {

Tf_ViewError::Tf_ViewError(const std::filesystem::path& programDir, QWidget* parent)
    : Tf_MotherDialog(parent), m_report(programDir, "Error.frf", "TEXT"),
      m_memo(new QPlainTextEdit(Bevel())), m_find(new FindDialog(this)),
      m_print(NewToolButton(Bevel(), QStringLiteral("ToolButton1"), QStringLiteral(" Печать "),
                            QStyle::SP_FileDialogDetailedView))
{
    setWindowTitle(QStringLiteral("Просмотр ошибок"));
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(23);
    resize(688, 387);
    m_memo->setObjectName(QStringLiteral("MemoLogError"));
    MakeReadOnly(*m_memo);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setStyleSheet(QStringLiteral("background: white;"));

    auto* action2 = new QAction(QStringLiteral(" Найти "), this);
    action2->setObjectName(QStringLiteral("Action2"));
    action2->setShortcut(Qt::Key_F3);
    action2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action2);
    auto* tb_Find = NewToolButton(Bevel(), QStringLiteral("tb_Find"), action2->text(),
                                  QStyle::SP_FileDialogContentsView);
    connect(tb_Find, &QToolButton::clicked, action2, &QAction::trigger);
    connect(action2, &QAction::triggered, m_find, &FindDialog::Start);
    connect(m_find, &FindDialog::findNext, this,
            [this] { FindNextInMemo(*m_memo, m_find->FindText(), m_find->Down()); });
    connect(m_print, &QToolButton::clicked, this,
            [this] { m_report.Preview(MemoText(*m_memo), this); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(tb_Find);
    tools->addWidget(m_print);
    tools->addStretch();
    auto* layout = new QVBoxLayout(Bevel());
    layout->addLayout(tools);
    layout->addWidget(m_memo, 1);
}

void Tf_ViewError::LoadFile(const std::filesystem::path& path)
{
    ShowLines(*m_memo, FromCp1251(JoinLines(ReadTextLines(path))));
}

std::unique_ptr<QTextDocument> Tf_ViewError::Report() const
{
    return m_report.Document(MemoText(*m_memo));
}

} // namespace gui
