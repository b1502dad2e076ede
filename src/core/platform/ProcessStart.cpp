/*
 * Makes the process ignore the file-size-limit signal, so an oversized write fails with an error
 * instead.
 */
#include "core/platform/ProcessStart.h"

#include <csignal>

namespace qdl {

void startProcess() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace qdl
