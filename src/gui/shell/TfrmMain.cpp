#include "TfrmMain.h"

#include "Glyphs.h"
#include "TAbout_f.h"
#include "data/FileNames.h"
#include "dialogs/CommandGuard.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/OpenFileDialog.h"
#include "dialogs/QtText.h"
#include "dialogs/ReadOnlyText.h"
#include "dialogs/Tf_Directory.h"
#include "kz/DateFormat.h"
#include "kz/Error.h"
#include "reports/Tf_ErrorFiles.h"
#include "reports/Tf_ErrorLog.h"
#include "reports/Tf_Log.h"
#include "reports/Tf_Statistic.h"
#include "reports/Tf_View.h"
#include "reports/Tf_ViewError.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace gui {

namespace {

constexpr int kStatusPanel = 1;
constexpr int kHintPanel = 2;
constexpr int kClockPanel = 4;
constexpr int kStatisticsWidth = 43;
// The monitor and counters are repainted at most this often during a cycle.
constexpr qint64 kRepaintMs = 40;

const QString kStartCaption = QStringLiteral("Запустить\nпроверку");
const QString kRunningCaption = QStringLiteral("Идет\nпроверка");

QLabel* HeaderLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    label->setContentsMargins(4, 2, 4, 2);
    return label;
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
                QTextCharFormat& format = made[bold][std::size_t(color)];
                format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
                format.setForeground(MonitorColor(color));
            }
        }
        return made;
    }();
    return formats[style.bold][std::size_t(style.color)];
}

} // namespace

TfrmMain::TfrmMain(data::TDmod1& module, data::UserNotifier& notifier, const kz::Clock& clock,
                   const CycleFactory& makeCycle, QWidget* parent)
    : QMainWindow(parent), m_module(module), m_clock(clock)
{
    setWindowTitle(
        QStringLiteral("Автоматизированная система \"Велар\" (АС ВЛР / KAZ-1048 / 123)"));
    resize(786, 616);
    BuildMenus();
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(BuildUpperPanel());
    splitter->addWidget(BuildWorkArea());
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);
    BuildStatusBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TfrmMain::Timer2Timer);
    Timer2->start(1000);
    Timer2Timer();

    m_cycle = makeCycle(m_module, m_clock, *this);
    FormCreate(notifier);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() = default;

// ---- layout ---------------------------------------------------------------

QAction* TfrmMain::AddCommand(QMenu* menu, const QString& caption, const char* name,
                              const QKeySequence& shortcut, std::string_view failureText,
                              void (TfrmMain::*command)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The menu drops down only from the tool bar: the window carries the
    // action too, so that its shortcut works.
    addAction(action);
    const std::string failure(failureText);
    connect(action, &QAction::triggered, this, [this, failure, command] {
        RunGuarded(m_module.Log(), failure, [this, command] { (this->*command)(); });
    });
    return action;
}

void TfrmMain::BuildMenus()
{
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setIconSize(QSize(24, 24));
    addToolBar(ToolBar2);
    SetHint(ToolBar2, QStringLiteral("Главное меню"));

    auto addMenu = [this](const QString& caption, ToolGlyph glyph) {
        auto* menu = new QMenu(caption, this);
        auto* button = new QToolButton(ToolBar2);
        button->setText(caption);
        button->setIcon(ToolIcon(glyph));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAutoRaise(true);
        button->setMenu(menu);
        ToolBar2->addWidget(button);
        return menu;
    };
    QMenu* file = addMenu(QStringLiteral("Файл"), ToolGlyph::File);
    QMenu* reports = addMenu(QStringLiteral("Отчеты"), ToolGlyph::Reports);
    QMenu* service = addMenu(QStringLiteral("Сервис"), ToolGlyph::Service);
    ToolBar2->addSeparator();
    QMenu* help = addMenu(QStringLiteral("Помощь"), ToolGlyph::Help);

    AddCommand(file, QStringLiteral("Открыть SWIFT-файл"), "mnuOpen",
               QKeySequence(Qt::CTRL | Qt::Key_O),
               "Создание формы: View. \r\nОШИБКА: ", &TfrmMain::mnuOpenClick);
    mnuWork = AddCommand(file, QStringLiteral("Обработка"), "mnuWork", QKeySequence(Qt::Key_F5),
                         "Запуск обработки. \r\nОШИБКА: ", &TfrmMain::mnuWorkClick);
    mnuWork->setCheckable(true);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("Выход"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    addAction(exit);

    AddCommand(reports, QStringLiteral("Протокол работы"), "mnuLog", {},
               "Создание формы: Log. \r\nОШИБКА: ", &TfrmMain::mnuLogClick);
    AddCommand(reports, QStringLiteral("Статистика по файлам"), "mnuStatistic", {},
               "Создание формы: Statistic. \r\nОШИБКА: ", &TfrmMain::mnuStatisticClick);
    AddCommand(reports, QStringLiteral("Статистика по ошибкам"), "mnuErrorLog", {},
               "Создание формы: ErrorLog. \r\nОШИБКА: ", &TfrmMain::mnuErrorLogClick);
    reports->addSeparator();
    AddCommand(reports, QStringLiteral("Протокол ошибок"), "mnuErrorFiles", {},
               "Создание формы: ErrorFiles\r\nОШИБКА: ", &TfrmMain::mnuErrorFilesClick);

    AddCommand(service, QStringLiteral("Папки..."), "mnuDirs", {},
               "Создание формы: Dirictory. \r\nОШИБКА: ", &TfrmMain::mnuDirsClick);
    service->addAction(QStringLiteral("Настройки..."))
        ->setObjectName(QStringLiteral("mnuSettings"));

    AddCommand(help, QStringLiteral("Помощь по работе"), "mnuHelp", QKeySequence(Qt::Key_F1),
               "Вызов Help. \r\nОШИБКА: ", &TfrmMain::mnuHelpClick);
    help->addSeparator();
    AddCommand(help, QStringLiteral("О программе..."), "mnuAbout", {},
               "Создание формы: About. \r\nОШИБКА: ", &TfrmMain::mnuAboutClick);
}

QWidget* TfrmMain::BuildUpperPanel()
{
    auto* panel = new QWidget(this);
    auto* statistics = new QVBoxLayout;
    statistics->setSpacing(0);
    statistics->addWidget(
        HeaderLabel(QStringLiteral("Статистика"),
                    QStringLiteral("color: white; font-weight: bold; background: grey;"), panel));
    lb_Res = new QListWidget(panel);
    lb_Res->setObjectName(QStringLiteral("lb_Res"));
    lb_Res->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    lb_Res->setFixedHeight(5 * lb_Res->fontMetrics().height() + 8);
    SetHint(lb_Res, QStringLiteral("Статистика проверки"));
    statistics->addWidget(lb_Res);
    FillStatistics(false);

    sb_Start = new QToolButton(panel);
    sb_Start->setObjectName(QStringLiteral("sb_Start"));
    sb_Start->setCheckable(true);
    sb_Start->setFixedSize(82, 90);
    sb_Start->setIconSize(QSize(48, 48));
    sb_Start->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont bold = sb_Start->font();
    bold.setBold(true);
    sb_Start->setFont(bold);
    SetHint(sb_Start, QStringLiteral("Включение/Выключение проверки"));
    connect(sb_Start, &QToolButton::clicked, this, &TfrmMain::sb_StartClick);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(statistics, 1);
    layout->addWidget(sb_Start, 0, Qt::AlignTop);
    return panel;
}

QWidget* TfrmMain::BuildFileList(const QString& caption, const QString& background, QColor text,
                                 QListWidget*& list)
{
    auto* half = new QWidget(this);
    auto* layout = new QVBoxLayout(half);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        HeaderLabel(caption, QStringLiteral("background: ") + background + u';', half));
    list = new QListWidget(half);
    // One line per file: the list is not laid out again item by item as it grows.
    list->setUniformItemSizes(true);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, text);
    list->setPalette(palette);
    layout->addWidget(list);
    return half;
}

QWidget* TfrmMain::BuildWorkArea()
{
    auto* area = new QWidget(this);
    p_CaptionWork = HeaderLabel(
        QString(),
        QStringLiteral("color: white; font-weight: bold; background: rgb(122, 150, 223);"), area);
    p_CaptionWork->setObjectName(QStringLiteral("p_CaptionWork"));

    Mon = new QPlainTextEdit(area);
    Mon->setObjectName(QStringLiteral("Mon"));
    MakeReadOnly(*Mon);
    Mon->setUndoRedoEnabled(false);
    Mon->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // White behind the text only; the scroll bars keep their own look.
    Mon->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    SetHint(Mon, QStringLiteral("Информационное окно"));

    auto* column = new QWidget(area);
    column->setFixedWidth(177);
    auto* halves = new QVBoxLayout(column);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(5);
    halves->addWidget(BuildFileList(QStringLiteral("Прошедшие"),
                                    QStringLiteral("rgb(202, 255, 202)"), QColor(0, 128, 0), LBOk),
                      1);
    halves->addWidget(BuildFileList(QStringLiteral("Ошибочные"),
                                    QStringLiteral("rgb(255, 196, 196)"), Qt::red, LBError),
                      1);
    LBOk->setObjectName(QStringLiteral("LBOk"));
    LBError->setObjectName(QStringLiteral("LBError"));
    SetHint(LBOk, QStringLiteral("Окно принятых файлов"));
    SetHint(LBError, QStringLiteral("Окно ошибочных файлов"));
    LBError->viewport()->installEventFilter(this);

    auto* work = new QHBoxLayout;
    work->setSpacing(3);
    work->addWidget(Mon, 1);
    work->addWidget(column);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(p_CaptionWork);
    layout->addLayout(work, 1);
    return area;
}

void TfrmMain::BuildStatusBar()
{
    static constexpr int kWidths[] = {50, 200, 300, 23, 60, 50};
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sb_Info"));
    bar->setSizeGripEnabled(false);
    SetHint(bar, QStringLiteral("Строка состояния"));
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        m_panels[i]->setFixedWidth(kWidths[i]);
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(m_panels[i]);
    }
    m_panels[0]->setText(QStringLiteral("Статус:"));
    m_panels[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for its word in any font: right-aligned, it would lose its first letter.
    m_panels[0]->setFixedWidth(std::max(kWidths[0], m_panels[0]->sizeHint().width()));
    m_panels[kClockPanel]->setAlignment(Qt::AlignCenter);
}

void TfrmMain::SetHint(QWidget* control, const QString& hint)
{
    control->setProperty("hint", hint);
    control->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched->property("hint").isValid())
        m_panels[kHintPanel]->setText(watched->property("hint").toString());
    if (event->type() == QEvent::MouseButtonDblClick && watched == LBError->viewport()) {
        RunGuarded(m_module.Log(),
                   "Вызов просмотра ошибок. \r\nОШИБКА: ", [this] { LBErrorDblClick(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_panels[kHintPanel]->setFixedWidth(std::max(0, statusBar()->width() - 403));
}

// ---- start-up -------------------------------------------------------------

void TfrmMain::FormCreate(data::UserNotifier& notifier)
{
    RunGuarded(m_module.Log(), "Создание основной формы\r\nОШИБКА: ", [&] {
        CheckSicTable(notifier);
        m_panels[kStatusPanel]->clear();
        SetStartGlyph(0);
        sb_Start->setText(kStartCaption);
        UpdateBanner();
        SetHelpFile(m_module.HelpFile());
        m_openDialogFolder = FromPath(m_module.Folders().DirOut);
        Timer1->setInterval(m_cycleInterval);
    });
}

void TfrmMain::CheckSicTable(data::UserNotifier& notifier)
{
    const std::filesystem::path& programDir = m_module.Folders().ProgramDir;
    if (data::ExistsNoCase(data::ResolveNoCase(programDir, "CONFIG"), "SIC.dbf"))
        return;
    notifier.ShowError(kz::UserText("В папке ", programDir / "CONFIG" / "",
                                    "\r\nне найден файл \"SIC.dbf\" необходимый для\r\n"
                                    "правильной работы программы."));
    notifier.RequestEnd();
}

void TfrmMain::UpdateBanner()
{
    p_CaptionWork->setText(QStringLiteral("Обработка папки : ") +
                           FromPath(m_module.Folders().DirIn));
}

void TfrmMain::FillStatistics(bool padded)
{
    const QString hyphens(kStatisticsWidth, u'-');
    auto counter = [padded](const QString& line) {
        return padded ? line.leftJustified(kStatisticsWidth) : line;
    };
    lb_Res->clear();
    lb_Res->addItems({QStringLiteral("Поступившие файлы : 0"), hyphens,
                      counter(QStringLiteral("Прошедшие контроль : 0")),
                      counter(QStringLiteral("Ошибочные файлы : 0")), hyphens});
}

// ---- processing -----------------------------------------------------------

bool TfrmMain::Processing() const
{
    return mnuWork->isChecked();
}

QString TfrmMain::StatusPanel(int panel) const
{
    return m_panels.at(std::size_t(panel))->text();
}

// The menu item has toggled its own check mark.
void TfrmMain::mnuWorkClick()
{
    ApplyWorkState();
}

// The button has changed its own pressed state; the mark follows the command.
void TfrmMain::sb_StartClick()
{
    RunGuarded(m_module.Log(), "Запуск обработки. \r\nОШИБКА: ", [this] {
        mnuWork->setChecked(!mnuWork->isChecked());
        ApplyWorkState();
    });
}

void TfrmMain::ApplyWorkState()
{
    m_pendingStatus.reset(); // the state's own status replaces what a cycle left
    const bool on = mnuWork->isChecked();
    Timer1->setInterval(m_cycleInterval);
    on ? Timer1->start() : Timer1->stop();
    if (!on) {
        SetStartGlyph(0);
        m_panels[kStatusPanel]->clear();
        sb_Start->setText(kStartCaption);
        return;
    }
    m_panels[kStatusPanel]->setText(QStringLiteral("Просмотр папки"));
    SetStartGlyph(1);
    sb_Start->setText(kRunningCaption);
    RunCycleSoon(); // the first cycle at once; the timer paces the ones after it
    if (m_module.ProcSettings().CHECK) {
        m_cycle->ResetCounters();
        FillStatistics(true);
        Mon->clear();
        m_monitorEmpty = true;
        LBError->clear();
        LBOk->clear();
    }
}

void TfrmMain::SetStartGlyph(int index)
{
    RunGuarded(m_module.Log(), "Получение BMP\r\nОШИБКА: ", [this, index] {
        sb_Start->setIcon(QIcon(StartGlyph(index)));
        m_startGlyph = index;
        sb_Start->repaint();
    });
}

// No cycle starts while another runs (the monitor is repainted from inside a
// cycle) or while the message of a failed cycle is open.
void TfrmMain::Timer1Timer()
{
    if (m_inCycle || m_cycleErrorOpen)
        return;
    m_inCycle = true;
    m_sinceRepaint.start();
    cycle::CycleResult result;
    try {
        result = m_cycle->Run();
    } catch (const std::exception& e) {
        result.error = kz::TextOf(e);
    }
    m_inCycle = false;
    RepaintProgress(true);
    if (result.error)
        ShowCycleError(FromUserText(*result.error));
    else if (result.filesTaken > 0)
        RunCycleSoon(); // more files may have come meanwhile
}

// A cycle at the next pass of the event loop, if processing is still on then.
void TfrmMain::RunCycleSoon()
{
    QTimer::singleShot(0, this, [this] {
        if (Timer1->isActive())
            Timer1Timer();
    });
}

void TfrmMain::ShowCycleError(const QString& text)
{
    m_cycleErrorOpen = true;
    OpenMessageBox({.icon = QMessageBox::Critical, .caption = AppTitle(), .text = text}, this,
                   [this](QMessageBox::StandardButton) { m_cycleErrorOpen = false; });
}

// Paints the progress of a running cycle every few tens of milliseconds, not
// once per line; user input waits for the end of the cycle. Outside a cycle
// monitor lines go in at once.
void TfrmMain::RepaintProgress(bool force)
{
    if (!force && m_inCycle && m_sinceRepaint.elapsed() < kRepaintMs)
        return;
    FlushPending();
    if (!force && !m_inCycle)
        return;
    Mon->verticalScrollBar()->setValue(Mon->verticalScrollBar()->maximum());
    if (m_inCycle) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceRepaint.restart();
    }
}

void TfrmMain::FlushPending()
{
    FlushMonitor();
    if (m_pendingStatus) {
        m_panels[kStatusPanel]->setText(*m_pendingStatus);
        m_pendingStatus.reset();
    }
    static const QString kLines[] = {QStringLiteral("Поступившие файлы : "), QString(),
                                     QStringLiteral("Прошедшие контроль : "),
                                     QStringLiteral("Ошибочные файлы : ")};
    for (std::size_t kind = 0; kind < m_pendingCounters.size(); ++kind) {
        if (!m_pendingCounters[kind])
            continue;
        const int row = kind == 0 ? 0 : int(kind) + 1;
        lb_Res->item(row)->setText(kLines[row] + QString::number(*m_pendingCounters[kind]));
        m_pendingCounters[kind].reset();
    }
    if (!m_pendingAccepted.isEmpty()) {
        LBOk->addItems(m_pendingAccepted);
        m_pendingAccepted.clear();
    }
    for (std::unique_ptr<QListWidgetItem>& item : m_pendingRejected)
        LBError->addItem(item.release());
    m_pendingRejected.clear();
}

// Lines waiting since the last repaint go into the monitor in one edit, so
// that it lays out and scrolls once for them all; lines of one style in a
// row go in as one text.
void TfrmMain::FlushMonitor()
{
    if (m_pendingLines.empty())
        return;
    QTextCursor cursor(Mon->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QString run;
    for (std::size_t i = 0; i < m_pendingLines.size(); ++i) {
        const MonitorLine& line = m_pendingLines[i];
        if (!m_monitorEmpty || i > 0)
            run += QChar(QChar::ParagraphSeparator);
        run += line.text;
        const bool runEnds = i + 1 == m_pendingLines.size() ||
                             m_pendingLines[i + 1].style.bold != line.style.bold ||
                             m_pendingLines[i + 1].style.color != line.style.color;
        if (runEnds) {
            cursor.insertText(run, MonitorFormat(line.style));
            run.clear();
        }
    }
    m_monitorEmpty = false;
    cursor.endEditBlock();
    m_pendingLines.clear();
}

void TfrmMain::Timer2Timer()
{
    m_panels[kClockPanel]->setText(QString::fromStdString(kz::FormatTime(m_clock.Now())));
}

void TfrmMain::AddMonitorLine(std::string_view text, cycle::LineStyle style)
{
    AddMonitorText(FromCp1251(text), style);
}

void TfrmMain::AddMonitorPath(const std::filesystem::path& path, cycle::LineStyle style)
{
    AddMonitorText(FromPath(path), style);
}

void TfrmMain::AddMonitorText(const QString& text, cycle::LineStyle style)
{
    m_pendingLines.push_back({text, style});
    RepaintProgress(false);
}

void TfrmMain::AppendToLastLine(std::string_view text)
{
    if (!m_pendingLines.empty()) {
        m_pendingLines.back().text += FromCp1251(text);
        return;
    }
    QTextCursor cursor(Mon->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(FromCp1251(text), cursor.charFormat());
    m_monitorEmpty = false;
}

void TfrmMain::SetStatus(std::string_view text)
{
    m_pendingStatus = FromCp1251(text);
    RepaintProgress(false);
}

void TfrmMain::ShowCounter(cycle::FileCounter counter, int value)
{
    m_pendingCounters[std::size_t(counter)] = value;
    RepaintProgress(false);
}

void TfrmMain::AddAccepted(const std::filesystem::path& fileName)
{
    m_pendingAccepted.append(FromPath(fileName));
    RepaintProgress(false);
}

void TfrmMain::AddRejected(const std::filesystem::path& fileName, int reportNumber,
                           const std::filesystem::path& report)
{
    auto item = std::make_unique<QListWidgetItem>(FromPath(fileName) + u':' +
                                                  QString::number(reportNumber));
    const std::string& path = report.native();
    item->setData(Qt::UserRole, QByteArray(path.data(), qsizetype(path.size())));
    m_pendingRejected.push_back(std::move(item));
    RepaintProgress(false);
}

void TfrmMain::StopProcessing()
{
    if (!Processing())
        return;
    mnuWork->setChecked(false);
    ApplyWorkState();
    sb_Start->setChecked(false);
}

// ---- commands -------------------------------------------------------------

void TfrmMain::LBErrorDblClick()
{
    const QListWidgetItem* item = LBError->currentItem();
    if (!item)
        throw kz::Error("Не выбран ошибочный файл");
    const QByteArray report = item->data(Qt::UserRole).toByteArray();
    Tf_ViewError viewer(m_module.Folders().ProgramDir, this);
    viewer.LoadFile(report.toStdString());
    viewer.exec();
}

void TfrmMain::mnuOpenClick()
{
    const QString file =
        AskOpenFile(this, QStringLiteral("Открыть SWIFT-файл"), m_openDialogFolder);
    if (file.isEmpty())
        return;
    Tf_View viewer(this);
    viewer.ShowFile(ToPath(file));
    viewer.exec();
}

void TfrmMain::mnuDirsClick()
{
    Tf_Directory dialog(m_module.Folders(), this);
    connect(&dialog, &Tf_MotherDialog::hintChanged, m_panels[kHintPanel], &QLabel::setText);
    connect(&dialog, &Tf_Directory::foldersChanged, this, &TfrmMain::UpdateBanner);
    dialog.exec();
    dialog.RethrowSaveFailure();
}

void TfrmMain::mnuHelpClick()
{
    ShowHelp(this, 0);
}

void TfrmMain::mnuAboutClick()
{
    TAbout_f about(this);
    about.exec();
}

void TfrmMain::ShowReportWindow(Tf_MotherDialog& window)
{
    connect(&window, &Tf_MotherDialog::hintChanged, m_panels[kHintPanel], &QLabel::setText);
    window.exec();
}

void TfrmMain::mnuLogClick()
{
    Tf_Log window(m_module.Folders().DirLog, m_module.Folders().ProgramDir, m_clock, this);
    ShowReportWindow(window);
}

DbfTableModel& TfrmMain::GridModel(std::unique_ptr<DbfTableModel>& model, data::TableId table,
                                   std::unique_ptr<DbfTableModel> (*make)(data::DbfTable&,
                                                                          const data::UserLog&))
{
    if (!model) {
        data::DbfTable* open = m_module.Table(table);
        if (!open)
            throw kz::Error("Не открыта таблица статистики");
        model = make(*open, m_module.Log());
    }
    return *model;
}

void TfrmMain::mnuStatisticClick()
{
    Tf_Statistic window(
        GridModel(m_statisticModel, data::TableId::Statistic, &Tf_Statistic::MakeModel), this);
    ShowReportWindow(window);
}

void TfrmMain::mnuErrorLogClick()
{
    Tf_ErrorLog window(GridModel(m_errorLogModel, data::TableId::ErrorLog, &Tf_ErrorLog::MakeModel),
                       this);
    ShowReportWindow(window);
}

void TfrmMain::mnuErrorFilesClick()
{
    Tf_ErrorFiles window(m_module.Folders().DirLogErr, m_module.Folders().ProgramDir,
                         m_module.Log(), this);
    ShowReportWindow(window);
}

} // namespace gui
