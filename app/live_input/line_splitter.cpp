#include "app/live_input/line_splitter.h"

namespace app {

LineSplitter::LineSplitter(std::size_t maxBytes) : maxBytes_(maxBytes) {}

void LineSplitter::Feed(std::string_view bytes, const Emit& emit) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // One byte more than the limit is kept, so a '\r' before the line end still fits.
        const std::size_t room = maxBytes_ + 1 - pending_.size();
        if (piece.size() > room) overflowed_ = true;
        pending_.append(piece.substr(0, room));
        if (end == std::string_view::npos) return;
        Complete(emit);
        bytes.remove_prefix(end + 1);
    }
}

void LineSplitter::Finish(const Emit& emit) {
    if (!pending_.empty() || overflowed_) Complete(emit);
}

void LineSplitter::Restart() {
    pending_.clear();
    overflowed_ = false;
    lineNumber_ = 0;
}

void LineSplitter::Complete(const Emit& emit) {
    InputLine line;
    line.number = ++lineNumber_;
    if (!overflowed_ && !pending_.empty() && pending_.back() == '\r') pending_.pop_back();
    line.tooLong = overflowed_ || pending_.size() > maxBytes_;
    if (line.tooLong) pending_.resize(maxBytes_);
    line.text = std::move(pending_);
    pending_.clear();
    overflowed_ = false;
    emit(line);
}

}  // namespace app
