// Hands the latest of a stream of values from one thread to another. The writer overwrites
// what has not been taken yet, so a burst reaches the reader as its last value only, and it
// is told to signal the reader only when nothing was waiting: one signal per hand-over,
// however many values arrive meanwhile.
#pragma once

#include <mutex>
#include <optional>

namespace app {

template <class T>
class LatestMailbox {
public:
    // Writer: keeps `value` as the latest. True when the reader must be signalled (the box
    // was empty); false when a signal is already on its way.
    bool Post(const T& value) {
        std::lock_guard lock(mutex_);
        const bool wasEmpty = !value_.has_value();
        value_ = value;
        return wasEmpty;
    }

    // Reader: the latest value, if one waits; the box is empty afterwards.
    std::optional<T> Take() {
        std::lock_guard lock(mutex_);
        std::optional<T> value = value_;
        value_.reset();
        return value;
    }

private:
    // Guards value_ between the writer's Post and the reader's Take.
    std::mutex mutex_;
    std::optional<T> value_;
};

using LatestValueMailbox = LatestMailbox<double>;

}  // namespace app
