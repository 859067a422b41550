#include "app/live_input/line_splitter.h"

namespace app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineSplitter::LineSplitter(std::size_t maxBytes) : maxBytes_(maxBytes) {}

void LineSplitter::Feed(std::string_view bytes, const Emit& deliver) {
    // The mark can arrive split over several reads: its bytes are held until it is whole
    // (and dropped) or turns out to be the start of the first line.
    while (atStart_ && !bytes.empty()) {
        if (bytes.front() == kByteOrderMark[markMatched_]) {
            bytes.remove_prefix(1);
            if (++markMatched_ == kByteOrderMark.size()) atStart_ = false;
            continue;
        }
        atStart_ = false;
        FeedLines(kByteOrderMark.substr(0, markMatched_), deliver);
    }
    FeedLines(bytes, deliver);
}

void LineSplitter::FeedLines(std::string_view bytes, const Emit& deliver) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!skipping_) {
            // One byte more than the limit is kept, so a '\r' before the line end still fits.
            const std::size_t room = maxBytes_ + 1 - pending_.size();
            pending_.append(piece.substr(0, room));
            if (piece.size() > room || PendingIsTooLong()) {
                Complete(deliver, true);
                skipping_ = true;
            }
        }
        if (end == std::string_view::npos) return;
        if (!skipping_) Complete(deliver, false);
        skipping_ = false;
        bytes.remove_prefix(end + 1);
    }
}

// Past the limit for sure: more than the limit, and the extra byte is no '\r' that a line
// end may follow.
bool LineSplitter::PendingIsTooLong() const {
    return pending_.size() > maxBytes_ && pending_.back() != '\r';
}

void LineSplitter::Finish(const Emit& deliver) {
    if (atStart_ && markMatched_ > 0) {
        atStart_ = false;
        FeedLines(kByteOrderMark.substr(0, markMatched_), deliver);
    }
    if (!skipping_ && !pending_.empty()) Complete(deliver, false);
    skipping_ = false;
}

void LineSplitter::Restart() {
    pending_.clear();
    skipping_ = false;
    atStart_ = true;
    markMatched_ = 0;
    lineNumber_ = 0;
}

void LineSplitter::Complete(const Emit& deliver, bool tooLong) {
    InputLine line;
    line.number = ++lineNumber_;
    if (!tooLong && !pending_.empty() && pending_.back() == '\r') pending_.pop_back();
    line.tooLong = tooLong || pending_.size() > maxBytes_;
    if (line.tooLong) pending_.resize(maxBytes_);
    line.text = std::move(pending_);
    pending_.clear();
    deliver(line);
}

}  // namespace app
