#include "Tf_View.h"

#include "FindDialog.h"
#include "ReportText.h"
#include "ToolButton.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/QtText.h"
#include "dialogs/ReadOnlyText.h"
#include "kz/CodePages.h"
#include "kz/Error.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace gui {

Tf_View::Tf_View(QWidget* parent)
    : Tf_MotherDialog(parent), m_memo(new QPlainTextEdit(Bevel())),
      m_dos(new QRadioButton(QStringLiteral("DOS"), Bevel())),
      m_kz1048(new QRadioButton(QStringLiteral("KAZ-1048"), Bevel())), m_find(new FindDialog(this))
{
    setWindowTitle(QStringLiteral("Просмотр"));
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(10);
    HideOkBar();
    resize(686, 440);

    m_memo->setObjectName(QStringLiteral("Memo"));
    MakeReadOnly(*m_memo);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    m_memo->setFont(font);
    m_dos->setObjectName(QStringLiteral("r_DOS"));
    m_kz1048->setObjectName(QStringLiteral("r_1048"));
    m_kz1048->setChecked(true);
    connect(m_dos, &QRadioButton::clicked, this, &Tf_View::r_DOSClick);
    connect(m_kz1048, &QRadioButton::clicked, this, &Tf_View::r_DOSClick);

    auto* label = new QLabel(QStringLiteral("Кодировка"), Bevel());
    label->setToolTip(QStringLiteral("Переключение кодировки между DOS и Windows"));
    QToolButton* tb_Find =
        NewToolButton(Bevel(), QStringLiteral("tb_Find"), QStringLiteral(" Найти"),
                      QStyle::SP_FileDialogContentsView);
    QToolButton* close = NewToolButton(Bevel(), QStringLiteral("ToolButton1"),
                                       QStringLiteral("Закрыть"), QStyle::SP_DialogCloseButton);
    connect(tb_Find, &QToolButton::clicked, m_find, &FindDialog::Start);
    connect(close, &QToolButton::clicked, this, [this] { tb_OKClick(); });
    connect(m_find, &FindDialog::findNext, this,
            [this] { FindNextInMemo(*m_memo, m_find->FindText(), m_find->Down()); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(label);
    tools->addWidget(m_kz1048);
    tools->addWidget(m_dos);
    tools->addSpacing(20);
    tools->addWidget(tb_Find);
    tools->addWidget(close);
    tools->addStretch();
    auto* layout = new QVBoxLayout(Bevel());
    layout->addLayout(tools);
    layout->addWidget(m_memo, 1);
}

void Tf_View::ShowFile(const std::filesystem::path& path)
{
    m_memo->clear();
    m_path = path;
    setWindowTitle(QStringLiteral("Просмотр: ") + FromPath(path));
    if (std::error_code ec; !std::filesystem::exists(path, ec)) {
        m_memo->setPlainText(QStringLiteral("Файл не найден"));
        return;
    }
    const std::string text = JoinLines(ReadTextLines(path));
    if (m_dos->isChecked())
        ShowLines(*m_memo, FromCp1251(kz::OemTextToAnsi(text, true)));
    else
        ShowLines(*m_memo, QString::fromStdU16String(kz::Kz1048ToWide(text)));
}

// Either button: the file is read from the disk again in the chosen encoding.
// Escape in the memo closes the window through the base dialog.
void Tf_View::r_DOSClick()
{
    try {
        ShowFile(m_path);
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

} // namespace gui
