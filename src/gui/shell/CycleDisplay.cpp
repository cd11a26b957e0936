#include "CycleDisplay.h"

#include "dialogs/QtText.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>

namespace gui {

namespace {

constexpr int kCountersWidth = 43;

QByteArray PathBytes(const std::filesystem::path& path)
{
    const std::string& bytes = path.native();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
// The monitor and counters are repainted at most this often during a cycle.
constexpr qint64 kRepaintMs = 40;

// A file counter in the counters list: its row and the words before its value.
struct CounterLine {
    int row;
    QString label;
};

// By cycle::FileCounter; rows 1 and 4 are rules.
const std::array<CounterLine, 3>& CounterLines()
{
    static const std::array<CounterLine, 3> lines{{
        {0, QStringLiteral("Поступившие файлы : ")},
        {2, QStringLiteral("Прошедшие контроль : ")},
        {3, QStringLiteral("Ошибочные файлы : ")},
    }};
    return lines;
}

QColor MonitorColor(cycle::LineColor color)
{
    switch (color) {
    case cycle::LineColor::Red:
        return Qt::red;
    case cycle::LineColor::Green:
        return QColor(0, 128, 0);
    case cycle::LineColor::Default:
        break;
    }
    return Qt::black;
}

// The formats of the monitor's styles, made once.
const QTextCharFormat& MonitorFormat(cycle::LineStyle style)
{
    static const auto formats = [] {
        std::array<std::array<QTextCharFormat, 3>, 2> made;
        for (const bool bold : {false, true}) {
            for (const auto color :
                 {cycle::LineColor::Default, cycle::LineColor::Red, cycle::LineColor::Green}) {
                QTextCharFormat& format = made[bold][static_cast<std::size_t>(color)];
                format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
                format.setForeground(MonitorColor(color));
            }
        }
        return made;
    }();
    return formats[style.bold][static_cast<std::size_t>(style.color)];
}

bool SameStyle(cycle::LineStyle a, cycle::LineStyle b)
{
    return a.bold == b.bold && a.color == b.color;
}

// Older names leave from the top of a list that holds more than its share.
void KeepLastNames(QListWidget& list)
{
    const int surplus = list.count() - CycleDisplay::kListNames;
    if (surplus > 0)
        list.model()->removeRows(0, surplus);
}

// The clerk's own input: mouse, keys, wheel, shortcuts, context menus, touch
// and pen.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Drops the clerk's input for as long as it lives, so that a repaint inside
// a cycle runs no command; the window system's other events, a close of the
// window among them, go through.
class UserInputDrop final : public QObject {
public:
    UserInputDrop() { QCoreApplication::instance()->installEventFilter(this); }
    ~UserInputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }
    UserInputDrop(const UserInputDrop&) = delete;
    UserInputDrop& operator=(const UserInputDrop&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return IsUserInput(event->type()); }
};

} // namespace

CycleDisplay::CycleDisplay(const CycleWidgets& widgets, std::function<void()> stop)
    : m_widgets(widgets), m_stop(std::move(stop))
{
    ShowZeroCounters();
}

CycleDisplay::~CycleDisplay() = default;

void CycleDisplay::BeginCycle()
{
    m_inCycle = true;
    m_sinceRepaint.start();
}

void CycleDisplay::EndCycle()
{
    m_inCycle = false;
    RepaintProgress(true);
}

void CycleDisplay::Clear()
{
    FillCounters(true);
    m_widgets.monitor->clear();
    m_monitorEmpty = true;
    m_linesAdded = 0;
    m_linesDropped = 0;
    m_fileStarts.clear();
    m_widgets.rejected->clear();
    m_widgets.accepted->clear();
}

void CycleDisplay::ShowZeroCounters()
{
    FillCounters(false);
}

void CycleDisplay::FillCounters(bool padded)
{
    const QString hyphens(kCountersWidth, u'-');
    auto counter = [padded](const QString& line) {
        return padded ? line.leftJustified(kCountersWidth) : line;
    };
    const std::array<CounterLine, 3>& lines = CounterLines();
    m_widgets.counters->clear();
    m_widgets.counters->addItems({lines[0].label + u'0', hyphens, counter(lines[1].label + u'0'),
                                  counter(lines[2].label + u'0'), hyphens});
}

// Paints the progress of a running cycle every few tens of milliseconds, not
// once per line; the clerk's input during a cycle is dropped, a close of the
// window reaches it. Outside a cycle monitor lines go in at once.
void CycleDisplay::RepaintProgress(bool force)
{
    if (!force && m_inCycle && m_sinceRepaint.elapsed() < kRepaintMs)
        return;
    Flush();
    if (!force && !m_inCycle)
        return;
    QScrollBar* scroll = m_widgets.monitor->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    if (m_inCycle) {
        const UserInputDrop drop;
        QCoreApplication::processEvents();
        m_sinceRepaint.restart();
    }
}

void CycleDisplay::Flush()
{
    FlushMonitor();
    if (m_pendingStatus) {
        m_widgets.status->setText(*m_pendingStatus);
        m_pendingStatus.reset();
    }
    FlushCounters();
    FlushLists();
}

// Lines waiting since the last repaint go into the monitor in one edit, so
// that it lays out and scrolls once for them all; lines of one style in a
// row go in as one text.
void CycleDisplay::FlushMonitor()
{
    if (m_pendingLines.empty())
        return;
    QTextCursor cursor(m_widgets.monitor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QString run;
    for (std::size_t i = 0; i < m_pendingLines.size(); ++i) {
        const MonitorLine& line = m_pendingLines[i];
        if (!m_monitorEmpty || i > 0)
            run += QChar(QChar::ParagraphSeparator);
        run += line.text;
        if (i + 1 == m_pendingLines.size() || !SameStyle(m_pendingLines[i + 1].style, line.style)) {
            cursor.insertText(run, MonitorFormat(line.style));
            run.clear();
        }
    }
    m_monitorEmpty = false;
    TrimMonitor();
    cursor.endEditBlock();
    m_pendingLines.clear();
}

// Drops from the top the lines of the files before the last kMonitorFiles.
void CycleDisplay::TrimMonitor()
{
    if (m_fileStarts.size() <= static_cast<std::size_t>(kMonitorFiles))
        return;
    m_fileStarts.erase(m_fileStarts.begin(), m_fileStarts.end() - kMonitorFiles);
    const std::int64_t firstKept = std::max(m_fileStarts.front(), m_linesDropped);
    QTextCursor top(m_widgets.monitor->document());
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                     static_cast<int>(firstKept - m_linesDropped));
    top.removeSelectedText();
    m_linesDropped = firstKept;
}

void CycleDisplay::FlushCounters()
{
    for (std::size_t counter = 0; counter < m_pendingCounters.size(); ++counter) {
        if (!m_pendingCounters[counter])
            continue;
        const CounterLine& line = CounterLines()[counter];
        m_widgets.counters->item(line.row)->setText(line.label +
                                                    QString::number(*m_pendingCounters[counter]));
        m_pendingCounters[counter].reset();
    }
}

void CycleDisplay::FlushLists()
{
    if (!m_pendingAccepted.isEmpty()) {
        m_widgets.accepted->addItems(m_pendingAccepted);
        m_pendingAccepted.clear();
        KeepLastNames(*m_widgets.accepted);
    }
    if (m_pendingRejected.empty())
        return;
    for (std::unique_ptr<QListWidgetItem>& item : m_pendingRejected)
        m_widgets.rejected->addItem(item.release());
    m_pendingRejected.clear();
    KeepLastNames(*m_widgets.rejected);
}

void CycleDisplay::AddMonitorLine(std::string_view text, cycle::LineStyle style)
{
    AddMonitorText(FromCp1251(text), style);
}

// A file's lines begin with the heading just before its name.
void CycleDisplay::AddMonitorPath(const std::filesystem::path& path, cycle::LineStyle style)
{
    m_fileStarts.push_back(std::max<std::int64_t>(m_linesAdded - 1, 0));
    AddMonitorText(FromPath(path), style);
}

void CycleDisplay::AddMonitorText(const QString& text, cycle::LineStyle style)
{
    m_pendingLines.push_back({text, style});
    ++m_linesAdded;
    RepaintProgress(false);
}

void CycleDisplay::AppendToLastLine(std::string_view text)
{
    if (!m_pendingLines.empty()) {
        m_pendingLines.back().text += FromCp1251(text);
        return;
    }
    QTextCursor cursor(m_widgets.monitor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(FromCp1251(text), cursor.charFormat());
    if (m_monitorEmpty)
        ++m_linesAdded; // the text opened the monitor's first line
    m_monitorEmpty = false;
}

void CycleDisplay::SetStatus(std::string_view text)
{
    m_pendingStatus = FromCp1251(text);
    RepaintProgress(false);
}

void CycleDisplay::ShowCounter(cycle::FileCounter counter, int value)
{
    m_pendingCounters[static_cast<std::size_t>(counter)] = value;
    RepaintProgress(false);
}

void CycleDisplay::AddAccepted(const std::filesystem::path& fileName)
{
    m_pendingAccepted.append(FromPath(fileName));
    RepaintProgress(false);
}

void CycleDisplay::AddRejected(const std::filesystem::path& fileName, int reportNumber,
                               const std::filesystem::path& report, int errorCount)
{
    auto item = std::make_unique<QListWidgetItem>(FromPath(fileName) + u':' +
                                                  QString::number(reportNumber));
    item->setData(kReportRole, PathBytes(report));
    m_pendingRejected.push_back(std::move(item));
    if (m_rejectedHook)
        m_rejectedHook(fileName, report, errorCount);
    RepaintProgress(false);
}

// The entry is the newest one: still waiting, or the list's last.
void CycleDisplay::RejectedFileMoved(const std::filesystem::path& report,
                                     const std::filesystem::path& movedTo)
{
    QListWidgetItem* entry = m_pendingRejected.empty()
                                 ? m_widgets.rejected->item(m_widgets.rejected->count() - 1)
                                 : m_pendingRejected.back().get();
    if (entry && entry->data(kReportRole).toByteArray() == PathBytes(report))
        entry->setData(kMovedToRole, PathBytes(movedTo));
}

void CycleDisplay::StopProcessing()
{
    m_stop();
}

} // namespace gui
