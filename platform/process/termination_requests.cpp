#include "platform/process/termination_requests.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>

namespace platform {
namespace {

constexpr int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

// The eventfd the handler writes to. Set before the handlers are installed and cleared
// after they are removed; sig_atomic_t, so that a handler reads it whole.
volatile std::sig_atomic_t requestFd = -1;

extern "C" void OnTerminationSignal(int) {
    const int savedErrno = errno;
    const int fd = requestFd;
    if (fd >= 0) {
        const std::uint64_t one = 1;
        // Non-blocking; a counter that is already set is as good as a second write.
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    }
    errno = savedErrno;
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), onRequest_(std::move(onRequest)) {
    eventFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (eventFd_ < 0) return;
    notifier_ = new QSocketNotifier(eventFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationRequests::Take);
    requestFd = eventFd_;
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume, so that no other code sees EINTR for this.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

TerminationRequests::~TerminationRequests() {
    if (eventFd_ < 0) return;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    requestFd = -1;
    delete notifier_;
    close(eventFd_);
}

void TerminationRequests::Take() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(eventFd_, &count, sizeof count);
    if (onRequest_) onRequest_();
}

}  // namespace platform
