// The drawing layer's start and stop for the whole process. The application starts it once
// before its dialog exists and stops it once after the dialog, its gauge and the gauge's
// render thread are gone, so drawing runs for every frame the program makes.
#pragma once

namespace app {

class InitGraphics {
public:
    using Action = void (*)();

    // Starts and stops the real drawing layer.
    constexpr InitGraphics() = default;
    // Runs `start` and `stop` in its place (for tests).
    constexpr InitGraphics(Action start, Action stop) : start_(start), stop_(stop) {}

    // Starts the layer unless it runs; counts every call. Marked started before the start
    // itself, whatever its outcome.
    void Start();
    // Uncounts a Start; the call that brings the count to 0 stops a running layer.
    void Stop();

    bool Started() const { return started_; }
    int Count() const { return count_; }

private:
    static void StartLayer();
    static void StopLayer();

    Action start_ = &StartLayer;
    Action stop_ = &StopLayer;
    bool started_ = false;
    int count_ = 0;
};

// The process's one instance, used by the application object.
extern InitGraphics theGraphics;

}  // namespace app
