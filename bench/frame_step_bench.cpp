// One gauge frame step at the dialog's gauge size for a moving value, and the floor under
// it: what a surface alone costs to make, fill, copy and free.
//   FrameStep        what the gauge does now: the frame before last put back to the
//                    cached layer where it was drawn on, the ropes, hook and value label
//                    drawn over it, moved into the front slot
//   FullFrameStep    the whole frame drawn from nothing and deep-copied into the front
//                    slot, as every frame was made before the layer
//   SurfaceFloor     a surface made, filled, copied into the front slot and freed
//   DemoFrameStep    the frame step over the demo's cycle of targets, eased frame by frame
//                    as the gauge moves
//   UnseenFrameStep  the frame step when every hook position is new, as over the demo's
//                    first cycle: nothing can be put back from earlier frames
//   Thermometer      the yardstick: a plain Qt thermometer widget of the same size
//                    rendered into one reused image, its liquid moving likewise
#include "bench/bench_main.h"
#include "gauge/drawing/bitmap_slot.h"
#include "gauge/drawing/draw_hook_gauge.h"
#include "gauge/drawing/hook_gauge_layer.h"
#include "bench/thermometer_widget.h"
#include "gauge/model/easing.h"
#include "platform/drawing/brushes.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int kFrameWidth = 228;
constexpr int kFrameHeight = 352;

// The hook moves as it does when animating.
double NextValue(double value) { return value >= 100 ? 0 : value + 3; }

// Frame steps of the layered gauge, each to the value `next` gives after the one before,
// as the moving gauge draws them: two surfaces in turn, each frame drawn over the one before
// last.
template <typename Next>
void LayeredFrameSteps(benchmark::State& state, Next next) {
    HookGaugeData data;
    HookGaugeLayer layer;
    BitmapSlot front;
    BitmapSlot spare;
    std::optional<HookGaugeLayer::DrawnFrame> frontDrawn;
    std::optional<HookGaugeLayer::DrawnFrame> spareDrawn;
    for (auto _ : state) {
        data.value = next();
        HookGaugeValueBoxes boxes;
        HookGaugeLayer::DrawnFrame drawn;
        layer.DrawFrame(spare, data, QSize(kFrameWidth, kFrameHeight), 1.0, &boxes,
                        spareDrawn ? &*spareDrawn : nullptr, &drawn);
        front.Swap(spare);
        spareDrawn = std::exchange(frontDrawn, drawn);
    }
    benchmark::DoNotOptimize(front.image());
    state.counters["put back/frame"] =
        benchmark::Counter(layer.PatchesPutBack(), benchmark::Counter::kAvgIterations);
}

void FrameStep(benchmark::State& state) {
    double value = -3;
    LayeredFrameSteps(state, [&] { return value = NextValue(value); });
}
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);

// The demo's targets, one a second, and the displayed values the gauge eases through
// between them: the same sequence repeats every cycle.
void DemoFrameStep(benchmark::State& state) {
    constexpr std::array<double, 13> targets = {50, 20, 0, 60, 30, 70, 100,
                                                90, 60, 50, 70, 30, 0};
    std::size_t target = 0;
    double value = 0;
    LayeredFrameSteps(state, [&] {
        if (value == targets[target]) target = (target + 1) % targets.size();
        return value = EaseStep(value, targets[target]);
    });
}
BENCHMARK(DemoFrameStep)->Unit(benchmark::kMicrosecond);

void UnseenFrameStep(benchmark::State& state) {
    // Steps of an irrational fraction of the range never land on a hook position twice.
    double value = 0;
    LayeredFrameSteps(state, [&] { return value = std::fmod(value + 3.14159265358979, 100); });
}
BENCHMARK(UnseenFrameStep)->Unit(benchmark::kMicrosecond);

void Thermometer(benchmark::State& state) {
    ThermometerWidget thermometer(QSize(kFrameWidth, kFrameHeight));
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
    double value = 0;
    for (auto _ : state) {
        thermometer.setValue(value);
        thermometer.render(&image);
        value = NextValue(value);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(Thermometer)->Unit(benchmark::kMicrosecond);

void FullFrameStep(benchmark::State& state) {
    HookGaugeData data;
    BitmapSlot front;
    CreateSurface(front, kFrameWidth, kFrameHeight);
    double value = 0;
    for (auto _ : state) {
        BitmapSlot back;
        CreateSurface(back, kFrameWidth, kFrameHeight);
        {
            auto graphics = OpenSurfaceGraphics(back);
            data.value = value;
            DrawHookGauge(platform::Rect{0, 0, kFrameWidth, kFrameHeight},
                          platform::RectF(0, 0, kFrameWidth, kFrameHeight), *graphics, data);
        }
        front = back;
        ReleaseSlot(back);
        value = NextValue(value);
    }
    benchmark::DoNotOptimize(front.image());
}
BENCHMARK(FullFrameStep)->Unit(benchmark::kMicrosecond);

void SurfaceFloor(benchmark::State& state) {
    BitmapSlot front;
    CreateSurface(front, kFrameWidth, kFrameHeight);
    platform::SolidBrush brush(0xFFF0F0F0);
    for (auto _ : state) {
        BitmapSlot back;
        CreateSurface(back, kFrameWidth, kFrameHeight);
        {
            auto graphics = OpenSurfaceGraphics(back);
            graphics->FillRectangle(&brush, 0, 0, kFrameWidth, kFrameHeight);
        }
        front = back;
        ReleaseSlot(back);
    }
    benchmark::DoNotOptimize(front.image());
}
BENCHMARK(SurfaceFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

LIFTVIEW_BENCHMARK_MAIN()
