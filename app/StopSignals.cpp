#include "StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace Lexilink::StopSignals {

namespace {

volatile std::sig_atomic_t requested = 0;

void OnStop(int) { requested = 1; }

}  // namespace

void Install() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);

    // Without SA_RESTART: the driver's read of its next command returns, and it stops.
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &stop, nullptr);
}

bool Requested() { return requested != 0; }

}  // namespace Lexilink::StopSignals
