/*
 * A dialog that browses error reports kept under m_dirLogErr as day folders holding report files.
 * FillTree builds a two-level tree from the folders, choosing a report shows its text in a
 * ReportTextView memo beside the tree, and the print button previews that text through the
 * template Error.frf. AllowRequeue can add a context action that hands the chosen report's path to
 * a callback.
 */
#include "Tf_ErrorFiles.h"

#include "dialogs/CommandGuard.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <system_error>

namespace gui {

namespace fs = std::filesystem;

namespace {

// Raw bytes are kept so that the path built back from a node matches the entry exactly, whatever
// its displayed decoding shows.
constexpr int kNameRole = Qt::UserRole; // the entry's name as the file system spells it

// The names of a folder's entries in the file system's own order; none for a
// missing folder or a file.
std::vector<std::string> EntryNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing.
    if (!fs::is_directory(folder, error))
        return names;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().native());
    return names;
}

QTreeWidgetItem* NewNode(const std::string& name)
{
    // The text is decoded for display, while the role keeps the exact bytes.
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
    : Tf_MotherDialog(parent), m_dirLogErr(std::move(dirLogErr)), m_log(log),
      m_tree(new QTreeWidget(Bevel())), m_text(*this, Bevel(), QStringLiteral("Memo1"))
{
    setWindowTitle(QStringLiteral("Протокол ошибок"));
    SetFrame(Frame::Sizeable, true);
    SetHelpTopic(25);
    resize(684, 443);
    SetUpTree();
    Memo()->setStyleSheet(QStringLiteral("background: white;"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(NewPrintButton(programDir));
    bar->addStretch();
    m_text.LayOut(bar, NewTreeBesideMemo());
    FillTree();
}

void Tf_ErrorFiles::AllowRequeue(std::function<void(const fs::path& report)> requeue)
{
    auto* action = new QAction(QStringLiteral("Вернуть в обработку"), m_tree);
    action->setObjectName(QStringLiteral("actRequeue"));
    // Only child nodes are reports; a day folder or no selection gives nullptr.
    const auto onReport = [this] {
        const QTreeWidgetItem* node = m_tree->currentItem();
        return node && node->parent() ? node : nullptr;
    };
    // The action's enabled state is set once now, then again on each change of the current item.
    action->setEnabled(onReport() != nullptr);
    connect(m_tree, &QTreeWidget::currentItemChanged, action,
            [action, onReport] { action->setEnabled(onReport() != nullptr); });
    connect(action, &QAction::triggered, this, [this, onReport, requeue = std::move(requeue)] {
        if (const QTreeWidgetItem* node = onReport())
            requeue(m_dirLogErr / NameOf(node->parent()) / NameOf(node));
    });
    // The tree's own actions become its right-click menu.
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_tree->addAction(action);
}

void Tf_ErrorFiles::SetUpTree()
{
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setIndentation(19);
    // Report names are shown whole: the column grows with them and scrolls.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Without this the last, and only, column would stretch to the view rather than grow past it
    // for scrolling.
    m_tree->header()->setStretchLastSection(false);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowReportOf(node); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, &Tf_ErrorFiles::SetPicture);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &Tf_ErrorFiles::SetPicture);
}

QToolButton* Tf_ErrorFiles::NewPrintButton(const fs::path& programDir)
{
    QToolButton* print =
        m_text.NewPrintButton(QStringLiteral("tb_Print"), QStringLiteral(" Печать "),
                              ReportTemplate(programDir, "Error.frf", "TEXT"));
    connect(print, &QToolButton::clicked, this, [this] {
        // Any failure in the preview goes to RunGuarded with this message instead of leaving the
        // click handler.
        RunGuarded(m_log, "Не удалось распечатать файл error.frf . \r\nОШИБКА: ", [this] {
            m_text.Preview();
        });
    });
    return print;
}

QWidget* Tf_ErrorFiles::NewTreeBesideMemo()
{
    auto* splitter = new QSplitter(Bevel());
    splitter->addWidget(m_tree);
    splitter->addWidget(Memo());
    // Initial widths in pixels: tree on the left, memo on the right.
    splitter->setSizes({240, 430});
    return splitter;
}

void Tf_ErrorFiles::FillTree()
{
    const fs::path& root = m_dirLogErr;
    // A missing log folder gives an empty tree; a file at the top level becomes a day node with no
    // reports.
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
void Tf_ErrorFiles::ShowReportOf(QTreeWidgetItem* node)
{
    RunGuarded(m_log, "Не удалось открыть файл. \r\nОШИБКА: ", [this, node] {
        if (!node || !node->parent())
            return;
        const fs::path path = m_dirLogErr / NameOf(node->parent()) / NameOf(node);
        // A report deleted since the tree was filled is skipped; a read failure in ShowFile goes
        // to RunGuarded.
        if (std::error_code ec; fs::exists(path, ec))
            m_text.ShowFile(path);
    });
}

} // namespace gui
