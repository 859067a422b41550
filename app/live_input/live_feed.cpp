#include "app/live_input/live_feed.h"

#include <QMetaObject>

namespace app {

LiveFeed::LiveFeed(std::unique_ptr<platform::FollowedSource> source, Sinks sinks,
                   int handOverIntervalMs)
    : sinks_(std::move(sinks)), pacer_(handOverIntervalMs, [this] { Deliver(); }) {
    LiveInputEvents events;
    // Queued with this object as receiver: they run on its (the UI) thread, and Qt drops
    // them if it is gone.
    events.height = [this](double height) {
        if (mailbox_.Post({height, writersGone_}))
            QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
    };
    events.writerClosed = [this] {
        const std::uint64_t gone = ++writersGone_;
        QMetaObject::invokeMethod(
            this, [this, gone] { OnWriterClosed(gone); }, Qt::QueuedConnection);
    };
    events.message = [this](const std::string& text) { sinks_.message(text); };
    events.ended = [this] { QMetaObject::invokeMethod(this, "OnEnded", Qt::QueuedConnection); };
    reader_ = std::make_unique<LiveInputReader>(std::move(source), std::move(events));
}

LiveFeed::~LiveFeed() {
    Stop();
}

void LiveFeed::Start() {
    reader_->Start();
}

void LiveFeed::Stop() {
    reader_->Stop();
    pacer_.Cancel();
}

void LiveFeed::Deliver() {
    if (ended_) return;
    // A height held back stays in the box (so the reader sends no further signal) and the
    // latest one is taken when the interval is over.
    if (!pacer_.MayHandOverNow()) return;
    if (const std::optional<Posted> posted = mailbox_.Take()) HandOver(*posted);
}

void LiveFeed::HandOver(const Posted& posted) {
    lastHeight_ = posted.height;
    deliveredAfter_ = posted.writersGone;
    pacer_.HandedOver();
    sinks_.target(posted.height);
}

void LiveFeed::OnWriterClosed(std::uint64_t writersGone) {
    // A later writer's height has been handed over already: the source is back.
    if (ended_ || deliveredAfter_ >= writersGone) return;
    // The gone writer's last height is not held back for the interval.
    if (const std::optional<Posted> posted = mailbox_.Take()) {
        pacer_.Cancel();
        HandOver(*posted);
        if (posted->writersGone >= writersGone) return;
    }
    if (sinks_.writerClosed) sinks_.writerClosed();
}

void LiveFeed::OnEnded() {
    if (ended_) return;
    pacer_.Cancel();
    if (const std::optional<Posted> posted = mailbox_.Take()) HandOver(*posted);
    ended_ = true;
    sinks_.ended();
}

}  // namespace app
