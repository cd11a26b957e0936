/*
 * Runs the requeue command. It opens the program folder's data module with the run's clock, then
 * passes each listed file, made absolute, to RequeueFile and prints where the file went. It
 * returns 2 when start-up asked for an end, 1 when any file failed, and 0 otherwise.
 */
#include "Commands.h"
#include "ProgramClock.h"
#include "StreamNotifier.h"
#include "cycle/RequeueFile.h"
#include "data/TDmod1.h"
#include "kz/Error.h"

namespace cli {

// Each file is returned on its own: one that cannot be leaves the others.
int RunRequeue(const CliOptions& options, const std::filesystem::path& programDir,
               std::ostream& out, std::ostream& err)
{
    const std::unique_ptr<kz::Clock> clock = MakeClock(options.now);
    StreamNotifier notifier(err);
    data::TDmod1 module(programDir, notifier, *clock);
    if (notifier.EndRequested())
        return 2;
    int status = 0;
    for (const std::filesystem::path& file : options.files) {
        try {
            const std::filesystem::path moved =
                cycle::RequeueFile(module, *clock, std::filesystem::absolute(file));
            out << "Файл возвращён в обработку: " << file.native() << " -> " << moved.native()
                << '\n';
        } catch (const std::exception& e) {
            err << "Ошибка: " << kz::TextOf(e).Utf8() << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace cli
