#include "Tf_ErrorFiles.h"

#include "ReportText.h"
#include "ToolButton.h"
#include "dialogs/CommandGuard.h"
#include "dialogs/QtText.h"
#include "dialogs/ReadOnlyText.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

namespace gui {

namespace fs = std::filesystem;

namespace {

constexpr int kNameRole = Qt::UserRole; // the entry's name as the file system spells it

// The names of a folder's entries in the file system's own order; none for a
// missing folder or a file.
std::vector<std::string> EntryNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return names;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().native());
    return names;
}

QTreeWidgetItem* NewNode(const std::string& name)
{
    auto* node = new QTreeWidgetItem({QFile::decodeName(QByteArray::fromStdString(name))});
    node->setData(0, kNameRole, QByteArray::fromStdString(name));
    return node;
}

std::string NameOf(const QTreeWidgetItem* node)
{
    return node->data(0, kNameRole).toByteArray().toStdString();
}

} // namespace

Tf_ErrorFiles::Tf_ErrorFiles(fs::path dirLogErr, const fs::path& programDir,
                             const data::UserLog& log, QWidget* parent)
    : Tf_MotherDialog(parent), m_dirLogErr(std::move(dirLogErr)),
      m_report(programDir, "Error.frf", "TEXT"), m_log(log), m_tree(new QTreeWidget(Bevel())),
      m_memo(new QPlainTextEdit(Bevel())),
      m_print(NewToolButton(Bevel(), QStringLiteral("tb_Print"), QStringLiteral(" Печать "),
                            QStyle::SP_FileDialogDetailedView))
{
    setWindowTitle(QStringLiteral("Протокол ошибок"));
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(25);
    resize(684, 443);

    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setIndentation(19);
    // Report names are shown whole: the column grows with them and scrolls.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    MakeReadOnly(*m_memo);
    m_memo->setStyleSheet(QStringLiteral("background: white;"));

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeView1Change(node); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, &Tf_ErrorFiles::SetPicture);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &Tf_ErrorFiles::SetPicture);
    connect(m_print, &QToolButton::clicked, this, [this] {
        RunGuarded(m_log, "Не удалось распечатать файл error.frf . \r\nОШИБКА: ", [this] {
            m_report.Preview(MemoText(*m_memo), this);
        });
    });

    auto* splitter = new QSplitter(Bevel());
    splitter->addWidget(m_tree);
    splitter->addWidget(m_memo);
    splitter->setSizes({240, 430});
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_print);
    tools->addStretch();
    auto* layout = new QVBoxLayout(Bevel());
    layout->addLayout(tools);
    layout->addWidget(splitter, 1);
    FormCreate();
}

void Tf_ErrorFiles::FormCreate()
{
    const fs::path& root = m_dirLogErr;
    for (const std::string& name : EntryNames(root)) {
        QTreeWidgetItem* day = NewNode(name);
        m_tree->addTopLevelItem(day);
        for (const std::string& report : EntryNames(root / name)) {
            QTreeWidgetItem* node = NewNode(report);
            day->addChild(node);
            SetPicture(node);
        }
        SetPicture(day);
    }
}

// Pictures: an open day folder, a closed one, a report.
void Tf_ErrorFiles::SetPicture(QTreeWidgetItem* node)
{
    QStyle::StandardPixmap picture = QStyle::SP_FileIcon;
    if (!node->parent())
        picture = node->isExpanded() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    node->setIcon(0, style()->standardIcon(picture));
}

// A report replaces the shown text; a day folder or a vanished report leaves it.
void Tf_ErrorFiles::TreeView1Change(QTreeWidgetItem* node)
{
    RunGuarded(m_log, "Не удалось открыть файл. \r\nОШИБКА: ", [this, node] {
        if (!node || !node->parent())
            return;
        const fs::path path = m_dirLogErr / NameOf(node->parent()) / NameOf(node);
        if (std::error_code ec; fs::exists(path, ec))
            ShowLines(*m_memo, FromCp1251(JoinLines(ReadTextLines(path))));
    });
}

std::unique_ptr<QTextDocument> Tf_ErrorFiles::Report() const
{
    return m_report.Document(MemoText(*m_memo));
}

} // namespace gui
