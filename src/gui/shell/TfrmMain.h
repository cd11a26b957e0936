#pragma once

#include "BackgroundIndexUpdate.h"
#include "CycleDisplay.h"
#include "CycleRunner.h"
#include "TrayIcon.h"
#include "cycle/CycleView.h"
#include "data/MissingFolderReminder.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"

#include <QMainWindow>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class QToolButton;

namespace gui {

class DbfTableModel;
class Tf_MotherDialog;
enum class ToolGlyph;

// The main window: counters, Start button, monitor, the lists of accepted and
// rejected files, the status bar, and the commands that open every other
// window. The cycle timer runs the processing cycle while processing is on;
// what the cycle shows goes through the window's CycleDisplay.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(data::TDmod1& module, data::UserNotifier& notifier, const kz::Clock& clock,
             const CycleFactory& makeCycle, QWidget* parent = nullptr);
    ~TfrmMain() override;

    bool Processing() const;
    // The period of the processing timer, 500 ms; tests shorten it.
    void SetCycleInterval(std::chrono::milliseconds interval) { m_cycleInterval = interval; }
    int StartGlyphIndex() const { return m_startGlyph; }
    QString StatusPanel(int panel) const;
    // The window's icon in the system tray, the desktop's own unless a test
    // gives one; none, and the window behaves as without a tray.
    void UseTray(std::unique_ptr<TrayIcon> tray);

    // What the processing cycle reports to: the monitor, lists and counters.
    cycle::CycleView& Display() const;

    // Brings the payment index up to date in the background with its
    // progress in the status bar; the window's end stops it.
    void StartIndexUpdate(IndexUpdateTask task);
    // What the status bar says of the index update, and its tool tip; empty
    // before one.
    QString IndexStatus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    QMenu* AddMenuButton(const QString& caption, ToolGlyph glyph);
    void BuildFileMenu(QMenu* file);
    void BuildReportsMenu(QMenu* reports);
    void BuildServiceMenu(QMenu* service);
    void BuildHelpMenu(QMenu* help);
    QWidget* NewPanes();
    QWidget* NewUpperPanel();
    QListWidget* NewStatisticsList(QWidget* panel);
    QToolButton* NewStartButton(QWidget* panel);
    QWidget* NewWorkArea();
    QPlainTextEdit* NewMonitor(QWidget* area);
    QWidget* NewFileLists(QWidget* area);
    void AddRequeueCommand();
    QWidget* NewFileList(const QString& caption, const QString& background, QColor text,
                         QListWidget*& list);
    void BuildStatusBar();
    void StartTimers();
    void SetHint(QWidget* control, const QString& hint);
    QAction* AddCommand(QMenu* menu, const QString& caption, const char* name,
                        const QKeySequence& shortcut, std::string_view failureText,
                        void (TfrmMain::*command)());
    // Runs a command of the clerk's under the guard that logs its failure
    // after `failureText`, outside any cycle.
    void RunCommand(std::string_view failureText, std::function<void()> command);
    // Runs `work` now, or, asked for while a cycle runs (its repaints let a
    // tray notice's click through), once the cycle has ended: it may open a
    // modal window, which would hold the cycle, or take the program folder's
    // lock, which the cycle holds.
    void RunOutsideCycle(std::function<void()> work);
    void RunPutOffWork();

    void StartUp(data::UserNotifier& notifier);
    void CheckSicTable(data::UserNotifier& notifier);
    void TellFolders(data::UserNotifier& notifier);
    void RemindMissingFolders();
    void UpdateBanner();

    void StartClicked();
    void ApplyWorkState();
    void SetStartGlyph(int index);
    void RunCycle();
    void RunCycleSoon();
    void CloseIfAsked();
    void StopWorking();
    void ShowTime();
    void ShowCycleError(const QString& text);
    void ViewRejectedReport();
    void ShowErrorReport(const std::filesystem::path& report);
    bool TrayOn() const;
    void ApplyTray();
    void RefreshTrayTip();
    void RestoreFromTray();
    void NoticeRejected(const std::filesystem::path& fileName, const std::filesystem::path& report,
                        int errorCount);
    void OpenNoticedReport(const std::filesystem::path& report);
    std::filesystem::path RejectedFileOf(const QListWidgetItem& item) const;
    void RequeueReport(const std::filesystem::path& report);
    void RequeueRejected(const std::filesystem::path& rejected);

    void OpenSwiftFile();
    void EditFolders();
    void EditSettings();
    void ShowHelpContents();
    void ShowAbout();
    void ShowLog();
    void ShowFileStatistics();
    void ShowErrorStatistics();
    void ShowErrorReports();
    void ShowPaymentSearch();
    // The tool tip is the text itself unless `tip` is given.
    void ShowIndexStatus(const QString& text, const QString& tip = {});
    void IndexUpdated(qulonglong unreadable);
    void IndexUpdateFailed(const QString& shown, const QByteArray& logLine);
    void FitHintPanel();
    void ShowReportWindow(Tf_MotherDialog& window);
    DbfTableModel& GridModel(std::unique_ptr<DbfTableModel>& model, data::TableId table,
                             std::unique_ptr<DbfTableModel> (*make)(data::DbfTable&,
                                                                    const data::UserLog&,
                                                                    const std::filesystem::path&));

    data::TDmod1& m_module;
    const kz::Clock& m_clock;
    std::unique_ptr<CycleDisplay> m_display;
    std::unique_ptr<CycleRunner> m_cycle;
    std::unique_ptr<TrayIcon> m_tray;
    // The error report of the file the last tray notice told of.
    std::filesystem::path m_noticedReport;
    // What was asked for during the running cycle, in order.
    std::vector<std::function<void()>> m_putOff;
    // A missing In or Log: a box at start, then a monitor line once a day.
    data::MissingFolderReminder m_folderReminder;

    QAction* m_workAction = nullptr;
    QToolBar* m_menuBar = nullptr;
    QListWidget* m_statistics = nullptr;
    QToolButton* m_startButton = nullptr;
    QLabel* m_banner = nullptr;
    QPlainTextEdit* m_monitor = nullptr;
    QListWidget* m_acceptedList = nullptr;
    QListWidget* m_rejectedList = nullptr;
    std::array<QLabel*, 6> m_panels{};
    QLabel* m_indexPanel = nullptr;
    QTimer* m_cycleTimer = nullptr;
    QTimer* m_clockTimer = nullptr;

    // The statistics grids' models, made once: they listen to the open tables.
    std::unique_ptr<DbfTableModel> m_statisticModel;
    std::unique_ptr<DbfTableModel> m_errorLogModel;
    QString m_openDialogFolder;
    std::chrono::milliseconds m_cycleInterval{500};
    int m_startGlyph = 0;
    bool m_cycleErrorOpen = false;
    // The window was asked to close during the running cycle.
    bool m_closeAfterCycle = false;
    // The last member, so the first to end: the update stops before anything
    // it reports to goes.
    std::unique_ptr<BackgroundIndexUpdate> m_indexUpdate;
};

} // namespace gui
