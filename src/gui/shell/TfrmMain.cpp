/*
 * Builds the main window of the processing program: a tool bar whose buttons drop down the menus,
 * a statistics panel with the start button, the monitor beside the accepted and rejected file
 * lists, and a status bar of panels. Every menu command goes through RunCommand, which runs it
 * under RunGuarded with its failure text, at once or, while a cycle is running, after that cycle
 * ends. While processing is on, a timer calls RunCycle; the cycle reports through CycleDisplay.
 * After each cycle the put-off work runs and a close asked for during the cycle is completed. A
 * background payment-index update reports in its own status panel, and an optional tray icon takes
 * over the minimised window and tells of rejected files.
 */
#include "TfrmMain.h"

#include "Glyphs.h"
#include "TAbout_f.h"
#include "cycle/RequeueFile.h"
#include "data/FileNames.h"
#include "data/FolderNotice.h"
#include "dialogs/CommandGuard.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/OpenFileDialog.h"
#include "dialogs/QtText.h"
#include "dialogs/ReadOnlyText.h"
#include "dialogs/Tf_Directory.h"
#include "dialogs/Tf_Settings.h"
#include "kz/DateFormat.h"
#include "kz/Error.h"
#include "payments/PaymentIndex.h"
#include "reports/Tf_ErrorFiles.h"
#include "reports/Tf_ErrorLog.h"
#include "reports/Tf_FindPayments.h"
#include "reports/Tf_Log.h"
#include "reports/Tf_Statistic.h"
#include "reports/Tf_View.h"
#include "reports/Tf_ViewError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace gui {

namespace {

// Indexes into m_panels; panel 0 carries the fixed word before the status text.
constexpr int kStatusPanel = 1;
constexpr int kHintPanel = 2;
constexpr int kClockPanel = 4;
// Failure texts handed to RunGuarded with the double-click and requeue commands; each is kept in
// one place because two paths use it.
constexpr std::string_view kViewReportFailure = "Вызов просмотра ошибок. \r\nОШИБКА: ";
constexpr std::string_view kRequeueFailure = "Возврат файла в обработку. \r\nОШИБКА: ";
// Two lines each, shown under the start button's icon.
const QString kStartCaption = QStringLiteral("Запустить\nпроверку");
const QString kRunningCaption = QStringLiteral("Идет\nпроверка");

// The label is created with a parent, so the window's widget tree owns it.
QLabel* HeaderLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    label->setContentsMargins(4, 2, 4, 2);
    return label;
}

// The two styles set the same first field and differ only in colour: notices in the default
// colour, warnings in red.
constexpr cycle::LineStyle kMonitorNotice{true, cycle::LineColor::Default};
constexpr cycle::LineStyle kMonitorWarning{true, cycle::LineColor::Red};

} // namespace

// The order of the steps matters. CycleWidgets takes the widget pointers that NewPanes and
// BuildStatusBar set. makeCycle needs *m_display. StartUp sets the interval of the timer that
// StartTimers creates.
TfrmMain::TfrmMain(data::TDmod1& module, data::UserNotifier& notifier, const kz::Clock& clock,
                   const CycleFactory& makeCycle, QWidget* parent)
    : QMainWindow(parent), m_module(module), m_clock(clock),
      m_folderReminder(clock, std::chrono::days(1))
{
    setWindowTitle(
        QStringLiteral("Автоматизированная система \"Велар\" (АС ВЛР / KAZ-1048 / 123)"));
    resize(786, 616);
    BuildMenus();
    setCentralWidget(NewPanes());
    BuildStatusBar();
    // The display fills the monitor, statistics, both lists and the status panel; the lambda is
    // its way to switch processing off.
    m_display = std::make_unique<CycleDisplay>(CycleWidgets{m_monitor, m_statistics, m_acceptedList,
                                                            m_rejectedList, m_panels[kStatusPanel]},
                                               [this] { StopWorking(); });
    // Each rejected file the display reports is passed on to the tray notice.
    m_display->SetRejectedHook(
        [this](const std::filesystem::path& fileName, const std::filesystem::path& report,
               int errorCount) { NoticeRejected(fileName, report, errorCount); });
    StartTimers();
    // The cycle gets the module, the clock and the display the window shows.
    m_cycle = makeCycle(m_module, m_clock, *m_display);
    StartUp(notifier);
    UseTray(NewSystemTrayIcon(this));
    // Centres the window on the primary screen's free area. With 786×616, rect().center() is (392,
    // 307), so on a 1920×1040 area centred at (960, 520) the window's top-left becomes (568, 213).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() = default;

// ---- layout ---------------------------------------------------------------

QAction* TfrmMain::AddCommand(QMenu* menu, const QString& caption, const char* name,
                              const QKeySequence& shortcut, std::string_view failureText,
                              void (TfrmMain::*command)())
{
    // The menu and the window both hold the action. Its object name lets the action be found by
    // name.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The menu drops down only from the tool bar: the window carries the
    // action too, so that its shortcut works.
    addAction(action);
    // The text is copied into a std::string: the lambda outlives this call, and a view could point
    // at text already gone.
    const std::string failure(failureText);
    // Each trigger goes through RunCommand, so a command chosen during a cycle waits for that
    // cycle's end.
    connect(action, &QAction::triggered, this, [this, failure, command] {
        RunCommand(failure, [this, command] { (this->*command)(); });
    });
    return action;
}

// Wraps the command so that it runs under RunGuarded with the module's log and the failure text,
// either now or once the running cycle ends.
void TfrmMain::RunCommand(std::string_view failureText, std::function<void()> command)
{
    // The text and the command are moved into the capture, as the work may run only after this
    // call has returned.
    RunOutsideCycle([this, failure = std::string(failureText), command = std::move(command)] {
        RunGuarded(m_module.Log(), failure, command);
    });
}

void TfrmMain::RunOutsideCycle(std::function<void()> work)
{
    // Work put off is kept in m_putOff in the order it came; RunPutOffWork runs it after EndCycle.
    if (m_display->InCycle())
        m_putOff.push_back(std::move(work));
    else
        work();
}

// A command put off may itself wait for a later cycle's end.
void TfrmMain::RunPutOffWork()
{
    // The list is swapped for an empty one before the loop, so work that is put off again lands in
    // the new list rather than in the vector being iterated.
    for (const std::function<void()>& work : std::exchange(m_putOff, {}))
        work();
}

// The menus drop down from buttons of the tool bar.
void TfrmMain::BuildMenus()
{
    m_menuBar = new QToolBar(this);
    m_menuBar->setObjectName(QStringLiteral("ToolBar2"));
    m_menuBar->setMovable(false);
    m_menuBar->setIconSize(QSize(24, 24));
    addToolBar(m_menuBar);
    SetHint(m_menuBar, QStringLiteral("Главное меню"));
    BuildFileMenu(AddMenuButton(QStringLiteral("Файл"), ToolGlyph::File));
    BuildReportsMenu(AddMenuButton(QStringLiteral("Отчеты"), ToolGlyph::Reports));
    BuildServiceMenu(AddMenuButton(QStringLiteral("Сервис"), ToolGlyph::Service));
    m_menuBar->addSeparator();
    BuildHelpMenu(AddMenuButton(QStringLiteral("Помощь"), ToolGlyph::Help));
}

// The menu belongs to the window and the button to the tool bar. InstantPopup opens the menu on
// press, with no separate arrow. The menu is returned for a Build…Menu function to fill.
QMenu* TfrmMain::AddMenuButton(const QString& caption, ToolGlyph glyph)
{
    auto* menu = new QMenu(caption, this);
    auto* button = new QToolButton(m_menuBar);
    button->setText(caption);
    button->setIcon(ToolIcon(glyph));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setMenu(menu);
    m_menuBar->addWidget(button);
    return menu;
}

void TfrmMain::BuildFileMenu(QMenu* file)
{
    AddCommand(file, QStringLiteral("Открыть SWIFT-файл"), "mnuOpen",
               QKeySequence(Qt::CTRL | Qt::Key_O),
               "Создание формы: View. \r\nОШИБКА: ", &TfrmMain::OpenSwiftFile);
    // The item toggles its own check mark, and the work state follows it.
    m_workAction =
        AddCommand(file, QStringLiteral("Обработка"), "mnuWork", QKeySequence(Qt::Key_F5),
                   "Запуск обработки. \r\nОШИБКА: ", &TfrmMain::ApplyWorkState);
    // A checkable action flips its check mark before triggered is emitted, so ApplyWorkState reads
    // the new state. When the command is put off, the mark changes at once and the state follows
    // after the cycle.
    m_workAction->setCheckable(true);
    file->addSeparator();
    // Exit is not wrapped in RunCommand: close() is called directly, and closeEvent itself defers
    // it during a cycle.
    QAction* exit = file->addAction(QStringLiteral("Выход"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Added to the window as well, for the same reason as the commands, so that Alt+F4 works.
    addAction(exit);
}

void TfrmMain::BuildReportsMenu(QMenu* reports)
{
    AddCommand(reports, QStringLiteral("Протокол работы"), "mnuLog", {},
               "Создание формы: Log. \r\nОШИБКА: ", &TfrmMain::ShowLog);
    AddCommand(reports, QStringLiteral("Статистика по файлам"), "mnuStatistic", {},
               "Создание формы: Statistic. \r\nОШИБКА: ", &TfrmMain::ShowFileStatistics);
    AddCommand(reports, QStringLiteral("Статистика по ошибкам"), "mnuErrorLog", {},
               "Создание формы: ErrorLog. \r\nОШИБКА: ", &TfrmMain::ShowErrorStatistics);
    reports->addSeparator();
    AddCommand(reports, QStringLiteral("Протокол ошибок"), "mnuErrorFiles", {},
               "Создание формы: ErrorFiles\r\nОШИБКА: ", &TfrmMain::ShowErrorReports);
    reports->addSeparator();
    AddCommand(reports, QStringLiteral("Поиск платежей..."), "mnuFindPayments",
               QKeySequence(Qt::CTRL | Qt::Key_F),
               "Создание формы: FindPayments. \r\nОШИБКА: ", &TfrmMain::ShowPaymentSearch);
}

void TfrmMain::BuildServiceMenu(QMenu* service)
{
    // "Dirictory" is the spelling the users know from the log: kept on purpose.
    AddCommand(service, QStringLiteral("Папки..."), "mnuDirs", {},
               "Создание формы: Dirictory. \r\nОШИБКА: ", &TfrmMain::EditFolders);
    AddCommand(service, QStringLiteral("Настройки..."), "mnuSettings", {},
               "Создание формы: Settings. \r\nОШИБКА: ", &TfrmMain::EditSettings);
}

void TfrmMain::BuildHelpMenu(QMenu* help)
{
    // Opens the help at page 0.
    AddCommand(help, QStringLiteral("Помощь по работе"), "mnuHelp", QKeySequence(Qt::Key_F1),
               "Вызов Help. \r\nОШИБКА: ", &TfrmMain::ShowHelpContents);
    help->addSeparator();
    AddCommand(help, QStringLiteral("О программе..."), "mnuAbout", {},
               "Создание формы: About. \r\nОШИБКА: ", &TfrmMain::ShowAbout);
}

// The upper panel above the work area; the clerk can drag the border.
QWidget* TfrmMain::NewPanes()
{
    // Vertical: the statistics panel on top, the work area below.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(NewUpperPanel());
    splitter->addWidget(NewWorkArea());
    // Stretch 1 on the work area: extra height goes to it, and the upper panel keeps its size.
    splitter->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    return splitter;
}

QWidget* TfrmMain::NewUpperPanel()
{
    auto* panel = new QWidget(this);
    auto* statistics = new QVBoxLayout;
    statistics->setSpacing(0);
    // The header and the list are stacked with no gap. Stretch 1 gives the width to the list, so
    // the button keeps its fixed size at the top.
    statistics->addWidget(
        HeaderLabel(QStringLiteral("Статистика"),
                    QStringLiteral("color: white; font-weight: bold; background: grey;"), panel));
    statistics->addWidget(NewStatisticsList(panel));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(statistics, 1);
    layout->addWidget(NewStartButton(panel), 0, Qt::AlignTop);
    return panel;
}

QListWidget* TfrmMain::NewStatisticsList(QWidget* panel)
{
    m_statistics = new QListWidget(panel);
    m_statistics->setObjectName(QStringLiteral("lb_Res"));
    m_statistics->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    // Five lines of the monospace font plus 8 px of frame; with a 15 px font height that gives 83
    // px. RefreshTrayTip reads rows 0, 2 and 3 of this list.
    m_statistics->setFixedHeight(5 * m_statistics->fontMetrics().height() + 8);
    SetHint(m_statistics, QStringLiteral("Статистика проверки"));
    return m_statistics;
}

QToolButton* TfrmMain::NewStartButton(QWidget* panel)
{
    m_startButton = new QToolButton(panel);
    m_startButton->setObjectName(QStringLiteral("sb_Start"));
    // Checkable so that its pressed state shows; a click toggles it by itself, and StartClicked
    // flips the action to match.
    m_startButton->setCheckable(true);
    m_startButton->setFixedSize(82, 90);
    m_startButton->setIconSize(QSize(48, 48));
    m_startButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont bold = m_startButton->font();
    bold.setBold(true);
    m_startButton->setFont(bold);
    SetHint(m_startButton, QStringLiteral("Включение/Выключение проверки"));
    // clicked, not toggled: StopWorking's setChecked(false) emits no clicked, so it does not
    // re-enter StartClicked.
    connect(m_startButton, &QToolButton::clicked, this, &TfrmMain::StartClicked);
    return m_startButton;
}

// The banner over the monitor and, beside it, the accepted and rejected files.
QWidget* TfrmMain::NewWorkArea()
{
    auto* area = new QWidget(this);
    // Left empty here; UpdateBanner sets the In folder once start-up runs.
    m_banner = HeaderLabel(
        QString(),
        QStringLiteral("color: white; font-weight: bold; background: rgb(122, 150, 223);"), area);
    m_banner->setObjectName(QStringLiteral("p_CaptionWork"));
    auto* work = new QHBoxLayout;
    work->setSpacing(3);
    // Only the monitor stretches; the lists keep their fixed 177 px column.
    work->addWidget(NewMonitor(area), 1);
    work->addWidget(NewFileLists(area));
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(m_banner);
    layout->addLayout(work, 1);
    return area;
}

QPlainTextEdit* TfrmMain::NewMonitor(QWidget* area)
{
    m_monitor = new QPlainTextEdit(area);
    m_monitor->setObjectName(QStringLiteral("Mon"));
    MakeReadOnly(*m_monitor);
    // The text only grows from the cycle, so no undo history is kept for it.
    m_monitor->setUndoRedoEnabled(false);
    m_monitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // White behind the text only; the scroll bars keep their own look.
    m_monitor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    SetHint(m_monitor, QStringLiteral("Информационное окно"));
    return m_monitor;
}

// Accepted files above, rejected below; a double click on a rejected one
// shows its error report.
QWidget* TfrmMain::NewFileLists(QWidget* area)
{
    auto* column = new QWidget(area);
    column->setFixedWidth(177);
    auto* halves = new QVBoxLayout(column);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(5);
    // Both halves stretch equally and share the height. The list pointers are filled through the
    // reference parameter, so the names and hints below can only be set after these calls.
    halves->addWidget(NewFileList(QStringLiteral("Прошедшие"), QStringLiteral("rgb(202, 255, 202)"),
                                  QColor(0, 128, 0), m_acceptedList),
                      1);
    halves->addWidget(NewFileList(QStringLiteral("Ошибочные"), QStringLiteral("rgb(255, 196, 196)"),
                                  Qt::red, m_rejectedList),
                      1);
    m_acceptedList->setObjectName(QStringLiteral("LBOk"));
    m_rejectedList->setObjectName(QStringLiteral("LBError"));
    SetHint(m_acceptedList, QStringLiteral("Окно принятых файлов"));
    SetHint(m_rejectedList, QStringLiteral("Окно ошибочных файлов"));
    // Mouse double clicks reach the viewport, not the list widget itself, so the filter watches
    // the viewport; eventFilter compares against this same pointer.
    m_rejectedList->viewport()->installEventFilter(this);
    // Needs m_rejectedList, which NewFileList has just set.
    AddRequeueCommand();
    return column;
}

// The context menu of the rejected files returns the file chosen to In.
void TfrmMain::AddRequeueCommand()
{
    // The action belongs to the list, and ActionsContextMenu shows the list's actions as its
    // right-click menu.
    auto* requeue = new QAction(QStringLiteral("Вернуть в обработку"), m_rejectedList);
    requeue->setObjectName(QStringLiteral("mnuRequeue"));
    connect(requeue, &QAction::triggered, this, [this] {
        RunCommand(kRequeueFailure, [this] {
            // The current item is read when the command runs, which after a cycle may differ from
            // the item chosen when the command was asked for.
            const QListWidgetItem* item = m_rejectedList->currentItem();
            if (!item)
                throw kz::Error("Не выбран ошибочный файл");
            RequeueRejected(RejectedFileOf(*item));
        });
    });
    m_rejectedList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_rejectedList->addAction(requeue);
}

QWidget* TfrmMain::NewFileList(const QString& caption, const QString& background, QColor text,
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
    // The item text takes the colour through the palette: dark green for accepted files, red for
    // rejected ones.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, text);
    list->setPalette(palette);
    layout->addWidget(list);
    return half;
}

void TfrmMain::BuildStatusBar()
{
    // Widths for panels 0 to 5. FitHintPanel replaces the hint panel's width on each resize, using
    // its own fixed sum of the others, which follows these values only when both are changed by
    // hand.
    static constexpr int kWidths[] = {50, 200, 300, 23, 60, 50};
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sb_Info"));
    bar->setSizeGripEnabled(false);
    SetHint(bar, QStringLiteral("Строка состояния"));
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QLabel(bar);
        // Names the panels panel0, panel1 and so on.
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
    // Beside the hint panel, shown from the first report of an index update.
    m_indexPanel = new QLabel(bar);
    m_indexPanel->setObjectName(QStringLiteral("panelIndex"));
    m_indexPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Sized for counts of up to six digits plus 12 px of frame.
    m_indexPanel->setFixedWidth(m_indexPanel->fontMetrics().horizontalAdvance(
                                    QStringLiteral("Обновление индекса: 000000 из 000000")) +
                                12);
    m_indexPanel->hide();
    // Index 3 puts the panel right after the hint panel, before panel 3.
    bar->insertWidget(kHintPanel + 1, m_indexPanel);
}

// The cycle timer paces processing while it is on; the clock ticks every second.
void TfrmMain::StartTimers()
{
    // Not started here. StartUp sets its interval, and ApplyWorkState starts and stops it.
    m_cycleTimer = new QTimer(this);
    m_cycleTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer = new QTimer(this);
    connect(m_cycleTimer, &QTimer::timeout, this, &TfrmMain::RunCycle);
    connect(m_clockTimer, &QTimer::timeout, this, &TfrmMain::ShowTime);
    m_clockTimer->start(1000);
    // Called once now, so the clock panel is filled from the start rather than after the first
    // second.
    ShowTime();
}

void TfrmMain::SetHint(QWidget* control, const QString& hint)
{
    // The hint is kept as a dynamic property that eventFilter reads on Enter; the hint panel keeps
    // it until another hinted widget is entered.
    control->setProperty("hint", hint);
    control->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched->property("hint").isValid())
        m_panels[kHintPanel]->setText(watched->property("hint").toString());
    // The double click is consumed, so the list does not handle it too. The report is shown
    // through RunCommand and so waits for a running cycle.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_rejectedList->viewport()) {
        RunCommand(kViewReportFailure, [this] { ViewRejectedReport(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Minimised, the window leaves the task bar for the tray while the tray is on.
void TfrmMain::changeEvent(QEvent* event)
{
    // The base runs first, so isMinimized already reflects the new state.
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !TrayOn())
        return;
    // The tip is refreshed so the tray shows the current counts.
    RefreshTrayTip();
    // Hiding waits for the next pass of the event loop, after the state change has been handled.
    QTimer::singleShot(0, this, &QWidget::hide);
}

// Closed during a cycle, the window waits for the file in hand: the cycle
// takes no further file, and the window closes once the cycle returns.
void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!m_display->InCycle()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The window stays. RequestStop asks the cycle to stop, and CloseIfAsked at the end of
    // RunCycle closes it; another close during the cycle only sets the flag again.
    event->ignore();
    m_closeAfterCycle = true;
    m_cycle->RequestStop();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The base resize comes first, so FitHintPanel reads the status bar's new width.
    FitHintPanel();
}

// The hint panel takes the width the other panels leave.
void TfrmMain::FitHintPanel()
{
    constexpr int kOtherPanels = 403;
    const int index = m_indexPanel->isHidden() ? 0 : m_indexPanel->width() + 4;
    // With a status bar of 1000 px and no index panel the hint gets 597 px; with a 250 px index
    // panel shown it gets 1000 − 403 − 254 = 343 px. The width never goes below zero.
    m_panels[kHintPanel]->setFixedWidth(std::max(0, statusBar()->width() - kOtherPanels - index));
}

// ---- start-up -------------------------------------------------------------

void TfrmMain::StartUp(data::UserNotifier& notifier)
{
    // One guarded block: a throw from any step skips the rest, and RunGuarded reports it with the
    // form-creation text. A missing SIC.dbf only requests the end, and the steps after it still
    // run.
    RunGuarded(m_module.Log(), "Создание основной формы\r\nОШИБКА: ", [&] {
        CheckSicTable(notifier);
        m_panels[kStatusPanel]->clear();
        // Glyph 0 is the idle picture, and ApplyWorkState uses 1 while processing runs.
        SetStartGlyph(0);
        m_startButton->setText(kStartCaption);
        UpdateBanner();
        SetHelpFile(m_module.HelpFile());
        // The open-file dialog starts in the Out folder.
        m_openDialogFolder = FromPath(m_module.Folders().DirOut);
        // Only the interval is set; the timer stays stopped until processing is switched on.
        m_cycleTimer->setInterval(m_cycleInterval);
        TellFolders(notifier);
    });
}

// The Windows values taken as folders of the program folder go to the
// monitor; a missing In or Log is a message box.
void TfrmMain::TellFolders(data::UserNotifier& notifier)
{
    // Mapping notices go to the log and the monitor. Folder notices that the one-day reminder
    // reports as due go to the log and to a message box here; before each cycle,
    // RemindMissingFolders writes them to the monitor in red instead.
    for (const data::FolderNotice& notice : data::MappingNotices(m_module.Configured())) {
        m_module.Log().TryWriteUserLog(notice.logLine);
        m_display->AddMonitorText(FromUserText(notice.shown), kMonitorNotice);
    }
    for (const data::FolderNotice& notice : m_folderReminder.Due(m_module.Folders())) {
        m_module.Log().TryWriteUserLog(notice.logLine);
        notifier.ShowError(notice.shown);
    }
}

void TfrmMain::RemindMissingFolders()
{
    for (const data::FolderNotice& notice : m_folderReminder.Due(m_module.Folders())) {
        m_module.Log().TryWriteUserLog(notice.logLine);
        m_display->AddMonitorText(FromUserText(notice.shown), kMonitorWarning);
    }
}

void TfrmMain::CheckSicTable(data::UserNotifier& notifier)
{
    const std::filesystem::path& programDir = m_module.Folders().ProgramDir;
    if (data::ExistsNoCase(data::ResolveNoCase(programDir, "CONFIG"), "SIC.dbf"))
        return;
    // Appending an empty path gives the folder a trailing separator in the message.
    notifier.ShowError(kz::UserText("В папке ", programDir / "CONFIG" / "",
                                    "\r\nне найден файл \"SIC.dbf\" необходимый для\r\n"
                                    "правильной работы программы."));
    notifier.RequestEnd();
}

void TfrmMain::UpdateBanner()
{
    // Also called when Tf_Directory reports changed folders.
    m_banner->setText(QStringLiteral("Обработка папки : ") + FromPath(m_module.Folders().DirIn));
}

// ---- processing -----------------------------------------------------------

bool TfrmMain::Processing() const
{
    // The action's check mark is the work state; the start button's pressed state is kept
    // separately.
    return m_workAction->isChecked();
}

QString TfrmMain::StatusPanel(int panel) const
{
    // at() throws std::out_of_range for a panel number outside the array.
    return m_panels.at(static_cast<std::size_t>(panel))->text();
}

// The button has changed its own pressed state; the mark follows the command.
void TfrmMain::StartClicked()
{
    RunGuarded(m_module.Log(), "Запуск обработки. \r\nОШИБКА: ", [this] {
        // The action's mark is flipped rather than read from the button, so the two are brought
        // back in step.
        m_workAction->setChecked(!m_workAction->isChecked());
        ApplyWorkState();
    });
}

void TfrmMain::ApplyWorkState()
{
    m_display->DropPendingStatus(); // the state's own status replaces what a cycle left
    const bool on = m_workAction->isChecked();
    // The interval is read again on each switch, so a changed m_cycleInterval applies from the
    // next start.
    m_cycleTimer->setInterval(m_cycleInterval);
    on ? m_cycleTimer->start() : m_cycleTimer->stop();
    if (!on) {
        SetStartGlyph(0);
        m_panels[kStatusPanel]->clear();
        m_startButton->setText(kStartCaption);
        return;
    }
    m_panels[kStatusPanel]->setText(QStringLiteral("Просмотр папки"));
    SetStartGlyph(1);
    m_startButton->setText(kRunningCaption);
    RunCycleSoon(); // the first cycle at once; the timer paces the ones after it
    // With CHECK set, each start resets the counters and clears the display. The cycle queued
    // above runs only at the next pass of the event loop, so this happens before it.
    if (m_module.ProcSettings().CHECK) {
        m_cycle->ResetCounters();
        m_display->Clear();
        RefreshTrayTip();
    }
}

void TfrmMain::SetStartGlyph(int index)
{
    // Guarded on its own: a picture that fails leaves the old icon and m_startGlyph as they were,
    // and does not stop ApplyWorkState. repaint() draws at once rather than at the next paint
    // event.
    RunGuarded(m_module.Log(), "Получение BMP\r\nОШИБКА: ", [this, index] {
        m_startButton->setIcon(QIcon(StartGlyph(index)));
        m_startGlyph = index;
        m_startButton->repaint();
    });
}

// No cycle starts while another runs (the monitor is repainted from inside a
// cycle) or while the message of a failed cycle is open.
void TfrmMain::RunCycle()
{
    if (m_display->InCycle() || m_cycleErrorOpen)
        return;
    RemindMissingFolders();
    m_display->BeginCycle();
    cycle::CycleResult result;
    // A throw from Run becomes the result's error, so EndCycle always follows BeginCycle.
    try {
        result = m_cycle->Run();
    } catch (const std::exception& e) {
        result.error = kz::TextOf(e);
    }
    m_display->EndCycle();
    RefreshTrayTip();
    // An error opens a box that blocks the timer's cycles until it is answered. Files taken mean
    // another cycle soon, without waiting for the interval; none taken waits for the timer.
    if (result.error)
        ShowCycleError(FromUserText(*result.error));
    else if (result.filesTaken > 0)
        RunCycleSoon(); // more files may have come meanwhile
    // Put-off commands run before a close that was asked for, so none is lost unrun.
    RunPutOffWork();
    CloseIfAsked();
}

// A cycle at the next pass of the event loop, if processing is still on then.
void TfrmMain::RunCycleSoon()
{
    QTimer::singleShot(0, this, [this] {
        // The timer is checked at the time of the call: if processing went off meanwhile, no cycle
        // runs.
        if (m_cycleTimer->isActive())
            RunCycle();
    });
}

// Processing goes off first, so that no cycle starts before the program ends.
void TfrmMain::CloseIfAsked()
{
    // The exchange clears the flag, so the close happens only once per request.
    if (!std::exchange(m_closeAfterCycle, false))
        return;
    StopWorking();
    // InCycle is false by now, so closeEvent lets the window close.
    close();
}

void TfrmMain::ShowCycleError(const QString& text)
{
    m_cycleErrorOpen = true;
    // The callback clears the flag when the box is answered, and the timer's cycles run again.
    OpenMessageBox({.icon = QMessageBox::Critical, .caption = AppTitle(), .text = text}, this,
                   [this](QMessageBox::StandardButton) { m_cycleErrorOpen = false; });
}

void TfrmMain::ShowTime()
{
    // The time comes from the injected clock, not straight from the system.
    m_panels[kClockPanel]->setText(QString::fromStdString(kz::FormatTime(m_clock.Now())));
}

cycle::CycleView& TfrmMain::Display() const
{
    return *m_display;
}

// Switches processing off as the stop command does and releases the button.
void TfrmMain::StopWorking()
{
    // Returns at once when processing is already off, so the display's stop request then changes
    // nothing.
    if (!Processing())
        return;
    m_workAction->setChecked(false);
    ApplyWorkState();
    // Released separately, since setChecked on the action does not touch the button.
    m_startButton->setChecked(false);
}

// ---- commands -------------------------------------------------------------

void TfrmMain::ViewRejectedReport()
{
    const QListWidgetItem* item = m_rejectedList->currentItem();
    if (!item)
        throw kz::Error("Не выбран ошибочный файл");
    // The report path is kept in the item as bytes under kReportRole.
    ShowErrorReport(item->data(CycleDisplay::kReportRole).toByteArray().toStdString());
}

void TfrmMain::ShowErrorReport(const std::filesystem::path& report)
{
    Tf_ViewError viewer(m_module.Folders().ProgramDir, this);
    viewer.LoadFile(report);
    viewer.exec();
}

// ---- payment index --------------------------------------------------------

void TfrmMain::StartIndexUpdate(IndexUpdateTask task)
{
    // A new update replaces the object of any earlier one.
    m_indexUpdate = std::make_unique<BackgroundIndexUpdate>(std::move(task));
    connect(m_indexUpdate.get(), &BackgroundIndexUpdate::progressed, this,
            [this](qulonglong done, qulonglong total) {
                ShowIndexStatus(
                    QStringLiteral("Обновление индекса: %1 из %2").arg(done).arg(total));
            });
    connect(m_indexUpdate.get(), &BackgroundIndexUpdate::finished, this,
            [this](qulonglong, qulonglong, qulonglong unreadable) { IndexUpdated(unreadable); });
    connect(m_indexUpdate.get(), &BackgroundIndexUpdate::failed, this,
            &TfrmMain::IndexUpdateFailed);
    m_indexUpdate->Start();
}

QString TfrmMain::IndexStatus() const
{
    return m_indexPanel->text();
}

void TfrmMain::ShowIndexStatus(const QString& text, const QString& tip)
{
    m_indexPanel->setText(text);
    // The tool tip shows the text itself unless a longer reason is given.
    m_indexPanel->setToolTip(tip.isEmpty() ? text : tip);
    // Its first appearance takes width from the hint panel.
    if (m_indexPanel->isHidden()) {
        m_indexPanel->show();
        FitHintPanel();
    }
}

// The end is told for a while. A file the update could not read stays where
// it is; the search lacks only its entries.
void TfrmMain::IndexUpdated(qulonglong unreadable)
{
    constexpr int kDoneShownMs = 10000;
    QString text = QStringLiteral("Индекс обновлён");
    if (unreadable > 0)
        text += QStringLiteral(", не прочитано: %1").arg(unreadable);
    ShowIndexStatus(text);
    // The panel is the context, so the hide is dropped if the panel no longer exists.
    QTimer::singleShot(kDoneShownMs, m_indexPanel, [this] {
        m_indexPanel->hide();
        FitHintPanel();
    });
}

// The cycle goes on without the index. The panel is too narrow for the
// reason: the monitor and the user log tell it whole.
void TfrmMain::IndexUpdateFailed(const QString& shown, const QByteArray& logLine)
{
    const QString reason = QStringLiteral("Индекс платежей не обновлён: ") + shown;
    ShowIndexStatus(QStringLiteral("Ошибка индекса платежей"), reason);
    m_display->AddMonitorText(reason, kMonitorWarning);
    m_module.Log().TryWriteUserLog(logLine.toStdString());
}

// ---- tray -----------------------------------------------------------------

void TfrmMain::UseTray(std::unique_ptr<TrayIcon> tray)
{
    m_tray = std::move(tray);
    // Without a tray object, the tray functions below return at once, and TrayOn is false.
    if (!m_tray)
        return;
    // The notice clicked is the one shown last before the click.
    m_tray->Connect([this] { RestoreFromTray(); },
                    [this] {
                        RunCommand(kViewReportFailure,
                                   [this, report = m_noticedReport] { OpenNoticedReport(report); });
                    });
    ApplyTray();
}

bool TfrmMain::TrayOn() const
{
    // On only when the tray exists and the TRAY setting is set.
    return m_tray && m_module.ProcSettings().TRAY;
}

void TfrmMain::ApplyTray()
{
    if (!m_tray)
        return;
    // Called again after the settings change, so the icon follows the TRAY switch.
    m_tray->SetVisible(TrayOn());
    RefreshTrayTip();
}

// The tool tip shows the day's counters as the window lists them.
void TfrmMain::RefreshTrayTip()
{
    if (!m_tray)
        return;
    QStringList lines{AppTitle()};
    // Rows 0, 2 and 3 of the statistics list; a row not yet filled is skipped.
    for (const int row : {0, 2, 3})
        if (const QListWidgetItem* item = m_statistics->item(row))
            lines << item->text().trimmed();
    m_tray->SetToolTip(lines.join(u'\n'));
}

void TfrmMain::RestoreFromTray()
{
    // showNormal also brings back a window that changeEvent hid.
    showNormal();
    raise();
    activateWindow();
}

void TfrmMain::NoticeRejected(const std::filesystem::path& fileName,
                              const std::filesystem::path& report, int errorCount)
{
    if (!TrayOn())
        return;
    // The report is remembered only while the tray is on, for the notice click.
    m_noticedReport = report;
    m_tray->ShowNotice(
        AppTitle(),
        QStringLiteral("Файл %1 отвергнут: ошибок %2").arg(FromPath(fileName)).arg(errorCount));
}

void TfrmMain::OpenNoticedReport(const std::filesystem::path& report)
{
    RestoreFromTray();
    // Empty when no notice has been shown yet.
    if (report.empty())
        throw kz::Error("Не выбран ошибочный файл");
    ShowErrorReport(report);
}

// The rejected file of a list entry: where the cycle moved it, or, when its
// move failed, the file its report tells of.
std::filesystem::path TfrmMain::RejectedFileOf(const QListWidgetItem& item) const
{
    // Empty when the display stored no moved-to path for the entry.
    const QByteArray movedTo = item.data(CycleDisplay::kMovedToRole).toByteArray();
    if (!movedTo.isEmpty())
        return movedTo.toStdString();
    return cycle::RejectedFileOf(m_module.Folders(),
                                 item.data(CycleDisplay::kReportRole).toByteArray().toStdString());
}

void TfrmMain::RequeueReport(const std::filesystem::path& report)
{
    RequeueRejected(cycle::RejectedFileOf(m_module.Folders(), report));
}

// After the clerk confirms, the rejected file goes back to In; a refusal is
// shown, and nothing is lost either way.
void TfrmMain::RequeueRejected(const std::filesystem::path& rejected)
{
    const QMessageBox::StandardButton answer =
        ShowMessageBox({.icon = QMessageBox::Question,
                        .caption = QStringLiteral("Вернуть в обработку"),
                        .text = QStringLiteral("Вернуть файл в обработку?\n") + FromPath(rejected),
                        .buttons = QMessageBox::Yes | QMessageBox::No,
                        .defaultButton = QMessageBox::No});
    if (answer != QMessageBox::Yes)
        return;
    // Errors are shown here and not rethrown, so RunGuarded does not report them a second time.
    try {
        const std::filesystem::path moved = cycle::RequeueFile(m_module, m_clock, rejected);
        ShowInfo(QStringLiteral("Файл возвращён в обработку:\n") + FromPath(moved));
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

void TfrmMain::OpenSwiftFile()
{
    const QString file =
        AskOpenFile(this, QStringLiteral("Открыть SWIFT-файл"), m_openDialogFolder);
    // Empty when the dialog is cancelled. The folder to start in is not changed by the choice.
    if (file.isEmpty())
        return;
    Tf_View viewer(this);
    viewer.ShowFile(ToPath(file));
    viewer.exec();
}

void TfrmMain::EditFolders()
{
    Tf_Directory dialog(m_module.Folders(), this);
    connect(&dialog, &Tf_MotherDialog::hintChanged, m_panels[kHintPanel], &QLabel::setText);
    connect(&dialog, &Tf_Directory::foldersChanged, this, &TfrmMain::UpdateBanner);
    dialog.exec();
    // A save failure is rethrown after the dialog closes, so RunGuarded reports it with the
    // Dirictory text.
    dialog.RethrowSaveFailure();
}

// The switches chosen are written at once and taken from the next cycle on.
void TfrmMain::EditSettings()
{
    Tf_Settings dialog(m_module.ProcSettings(), this);
    connect(&dialog, &Tf_MotherDialog::hintChanged, m_panels[kHintPanel], &QLabel::setText);
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        m_module.ChangeSettings(dialog.Chosen());
        ApplyTray();
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
        // The failure is shown and rethrown, so RunGuarded also reports it with the Settings text.
        throw;
    }
}

void TfrmMain::ShowHelpContents()
{
    ShowHelp(this, 0);
}

void TfrmMain::ShowAbout()
{
    TAbout_f about(this);
    about.exec();
}

void TfrmMain::ShowReportWindow(Tf_MotherDialog& window)
{
    // Hints from the report window go to the hint panel while it is open.
    connect(&window, &Tf_MotherDialog::hintChanged, m_panels[kHintPanel], &QLabel::setText);
    window.exec();
}

void TfrmMain::ShowLog()
{
    Tf_Log window(m_module.Folders().DirLog, m_module.Folders().ProgramDir, m_clock, this);
    ShowReportWindow(window);
}

DbfTableModel&
TfrmMain::GridModel(std::unique_ptr<DbfTableModel>& model, data::TableId table,
                    std::unique_ptr<DbfTableModel> (*make)(data::DbfTable&, const data::UserLog&,
                                                           const std::filesystem::path&))
{
    // The model is made once per table and kept in the member for later windows. Edits are stored
    // through RunOutsideCycle, so during a cycle they wait for its end.
    if (!model) {
        data::DbfTable* open = m_module.Table(table);
        if (!open)
            throw kz::Error("Не открыта таблица статистики");
        model = make(*open, m_module.Log(), m_module.Folders().ProgramDir);
        model->StoreEditsThrough(
            [this](std::function<void()> store) { RunOutsideCycle(std::move(store)); });
    }
    // A window opens on the table as it is now, with what others wrote.
    model->Follow();
    return *model;
}

void TfrmMain::ShowFileStatistics()
{
    Tf_Statistic window(
        GridModel(m_statisticModel, data::TableId::Statistic, &Tf_Statistic::MakeModel), this);
    ShowReportWindow(window);
}

void TfrmMain::ShowErrorStatistics()
{
    Tf_ErrorLog window(GridModel(m_errorLogModel, data::TableId::ErrorLog, &Tf_ErrorLog::MakeModel),
                       this);
    ShowReportWindow(window);
}

// Every search opens the index anew: it sees what other programs added since.
void TfrmMain::ShowPaymentSearch()
{
    const std::filesystem::path programDir = m_module.Folders().ProgramDir;
    // The search function copies the program folder, so each query builds its own index object.
    Tf_FindPayments window(
        [programDir](const payments::PaymentQuery& query) {
            return payments::PaymentIndex(programDir).Find(query);
        },
        programDir, m_clock, this);
    ShowReportWindow(window);
}

void TfrmMain::ShowErrorReports()
{
    Tf_ErrorFiles window(m_module.Folders().DirLogErr, m_module.Folders().ProgramDir,
                         m_module.Log(), this);
    // A requeue from the error-files window goes through RunCommand like the list's own command.
    window.AllowRequeue([this](const std::filesystem::path& report) {
        RunCommand(kRequeueFailure, [this, report] { RequeueReport(report); });
    });
    ShowReportWindow(window);
}

} // namespace gui
