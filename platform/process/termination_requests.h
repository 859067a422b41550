// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP), turned into a call on the
// UI thread, so that the program ends the way its close box ends it, instead of by the
// signal's default action. The handler only writes to an eventfd (it may do nothing that
// is not async-signal-safe); a socket notifier on the UI thread reads it and makes the call.
//
// One object at a time, made and destroyed on the UI thread; the handlers it replaced are
// restored when it goes.
#pragma once

#include <signal.h>

#include <QObject>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(std::function<void()> onRequest, QObject* parent = nullptr);
    ~TerminationRequests() override;

    // Whether the handlers are in place (false when no eventfd could be made).
    bool IsActive() const { return notifier_ != nullptr; }

private:
    void Take();

    std::function<void()> onRequest_;
    int eventFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;  // a child of this object
    struct sigaction previous_[3];
};

}  // namespace platform
