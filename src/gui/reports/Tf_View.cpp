/*
 * Shows a text file in a memo, decoded as KAZ-1048 or as DOS text according to the checked radio
 * button. ShowFile keeps the path, so either button can reread and decode the same file again.
 * GoToEntry then moves the cursor to the line tagged with an entry's number.
 */
#include "Tf_View.h"

#include "ReportText.h"
#include "ToolButton.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/QtText.h"
#include "kz/CodePages.h"
#include "kz/Error.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace gui {

Tf_View::Tf_View(QWidget* parent)
    : Tf_MotherDialog(parent), m_text(*this, Bevel(), QStringLiteral("Memo")),
      m_dos(new QRadioButton(QStringLiteral("DOS"), Bevel())),
      m_kz1048(new QRadioButton(QStringLiteral("KAZ-1048"), Bevel()))
{
    setWindowTitle(QStringLiteral("Просмотр"));
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(10);
    HideOkBar();
    resize(686, 440);
    SetUpMemo();
    SetUpEncodingButtons();
    m_text.LayOut(NewBar(), Memo());
}

void Tf_View::SetUpMemo()
{
    Memo()->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    Memo()->setFont(font);
}

void Tf_View::SetUpEncodingButtons()
{
    m_dos->setObjectName(QStringLiteral("r_DOS"));
    m_kz1048->setObjectName(QStringLiteral("r_1048"));
    m_kz1048->setChecked(true);
    // clicked rather than toggled: toggled would fire for both buttons on one switch and reread
    // the file twice. The setChecked above triggers no load.
    connect(m_dos, &QRadioButton::clicked, this, &Tf_View::ShowInChosenEncoding);
    connect(m_kz1048, &QRadioButton::clicked, this, &Tf_View::ShowInChosenEncoding);
}

// The encoding, find and close: Escape in the memo closes the window too,
// through the base dialog.
QHBoxLayout* Tf_View::NewBar()
{
    auto* label = new QLabel(QStringLiteral("Кодировка"), Bevel());
    label->setToolTip(QStringLiteral("Переключение кодировки между DOS и Windows"));
    QToolButton* find = m_text.NewFindButton(QStringLiteral(" Найти"));
    QToolButton* close = NewToolButton(Bevel(), QStringLiteral("ToolButton1"),
                                       QStringLiteral("Закрыть"), QStyle::SP_DialogCloseButton);
    connect(close, &QToolButton::clicked, this, [this] { tb_OKClick(); });
    auto* bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(m_kz1048);
    bar->addWidget(m_dos);
    bar->addSpacing(20);
    bar->addWidget(find);
    bar->addWidget(close);
    bar->addStretch();
    return bar;
}

void Tf_View::ShowFile(const std::filesystem::path& path)
{
    Memo()->clear();
    m_path = path;
    setWindowTitle(QStringLiteral("Просмотр: ") + FromPath(path));
    // A missing file is shown as a message instead of raising an error. The path and title are
    // still kept, so a later encoding switch tries the file again.
    if (std::error_code ec; !std::filesystem::exists(path, ec)) {
        Memo()->setPlainText(QStringLiteral("Файл не найден"));
        return;
    }
    const std::string text = JoinLines(ReadTextLines(path));
    // DOS text is converted from OEM to ANSI and read as CP1251. Otherwise the bytes are read as
    // KZ-1048 into UTF-16.
    if (m_dos->isChecked())
        ShowLines(*Memo(), FromCp1251(kz::OemTextToAnsi(text, true)));
    else
        ShowLines(*Memo(), QString::fromStdU16String(kz::Kz1048ToWide(text)));
}

bool Tf_View::GoToEntry(int number)
{
    const QString tag = QStringLiteral(":21:");
    for (QTextBlock line = Memo()->document()->begin(); line.isValid(); line = line.next()) {
        const QString text = line.text().trimmed();
        bool isNumber = false;
        // A line matches when, after trimming, it starts with ":21:" and the rest parses as the
        // number; for example ":21:15" matches 15. isNumber is needed because toInt gives 0 on
        // failure, so entry 0 would otherwise match any text that does not parse.
        if (!text.startsWith(tag) || text.mid(tag.size()).toInt(&isNumber) != number || !isNumber)
            continue;
        // Selects the whole line and centres it in view. With no match, the cursor stays where it
        // was and false is returned.
        QTextCursor cursor(line);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        Memo()->setTextCursor(cursor);
        Memo()->centerCursor();
        return true;
    }
    return false;
}

// Either button: the file is read from the disk again in the chosen encoding.
void Tf_View::ShowInChosenEncoding()
{
    try {
        ShowFile(m_path);
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

} // namespace gui
