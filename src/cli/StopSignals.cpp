#include "StopSignals.h"

#include <array>
#include <csignal>
#include <poll.h>

namespace cli {

namespace {

// The signals that ask for an end: a service's stop, Ctrl+C, a closed terminal.
constexpr std::array kStopSignals = {SIGTERM, SIGINT, SIGHUP};

std::atomic<bool> g_stop{false};
std::array<struct sigaction, kStopSignals.size()> g_previous{};

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set in a signal handler");

void OnStopSignal(int)
{
    g_stop.store(true);
}

sigset_t StopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

StopSignals::StopSignals()
{
    g_stop.store(false);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // File calls interrupted by the signal go on: it only asks for an end.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals()
{
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &g_previous[i], nullptr);
}

const std::atomic<bool>& StopSignals::Flag() const
{
    return g_stop;
}

// The signals are blocked from the look at the flag to the wait, and the wait
// lets them in: one that arrives in between ends the wait instead of being
// missed.
void StopSignals::Wait(int fd, std::chrono::milliseconds timeout) const
{
    const sigset_t stopSignals = StopSignalSet();
    sigset_t open;
    ::sigprocmask(SIG_BLOCK, &stopSignals, &open);
    if (!g_stop.load()) {
        pollfd watched{fd, POLLIN, 0};
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
        const timespec limit{static_cast<time_t>(seconds.count()),
                             static_cast<long>((timeout - seconds).count() * 1'000'000)};
        ::ppoll(&watched, 1, &limit, &open);
    }
    ::sigprocmask(SIG_SETMASK, &open, nullptr);
}

} // namespace cli
