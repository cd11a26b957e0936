#include "Program.h"

#include "cycle/PaymentIndexUpdate.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"
#include "shell/MessageBoxNotifier.h"
#include "shell/TAbout_f.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace gui {

namespace {

constexpr int kSplashAfterMainMs = 300;

void RepaintNow(QWidget& widget)
{
    widget.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

int RunProgram(const std::filesystem::path& programDir, const CycleFactory& makeCycle)
{
    TAbout_f splash;
    splash.show();
    RepaintNow(splash);

    const kz::SystemClock clock;
    MessageBoxNotifier notifier;
    // Its destructor writes the settings back when the program ends.
    data::TDmod1 module(programDir, notifier, clock);
    RepaintNow(splash);
    TfrmMain frmMain(module, notifier, clock, makeCycle);
    RepaintNow(splash);
    if (notifier.EndRequested())
        return 1;
    // The update's thread reads its own copy of the folders and switches: the
    // «Папки» and «Настройки» dialogs change the module's meanwhile.
    frmMain.StartIndexUpdate(
        [source = cycle::IndexUpdateSourceOf(module),
         &clock](const payments::ProgressCallback& progress, const std::atomic<bool>& stop) {
            return cycle::UpdatePaymentIndex(source, clock, cycle::IndexUpdateMode::Update,
                                             progress, &stop);
        });

    // The splash stays a moment longer, then gives way to the main window;
    // its closing does not end the program.
    splash.setAttribute(Qt::WA_QuitOnClose, false);
    QTimer::singleShot(kSplashAfterMainMs, &frmMain, [&splash, &frmMain] {
        splash.close();
        frmMain.show();
    });
    return QApplication::exec();
}

} // namespace gui
