// One gauge frame step at the dialog's gauge size for a moving value, and the floor under
// it: what a surface alone costs to make, fill, copy and free.
//   FrameStep        what the gauge does now: a copy of the cached layer with the ropes,
//                    hook and value label drawn on it, moved into the front slot
//   FullFrameStep    the whole frame drawn from nothing and deep-copied into the front
//                    slot, as every frame was made before the layer
//   SurfaceFloor     a surface made, filled, copied into the front slot and freed
#include "bench/bench_main.h"
#include "gauge/engine/bitmap_slot.h"
#include "gauge/drawing/draw_hook_gauge.h"
#include "gauge/drawing/hook_gauge_layer.h"
#include "platform/drawing/brushes.h"

namespace {

constexpr int kWidth = 228;
constexpr int kHeight = 352;

// The hook moves as it does when animating.
double NextValue(double value) { return value >= 100 ? 0 : value + 3; }

void FrameStep(benchmark::State& state) {
    HookGaugeData data;
    HookGaugeLayer layer;
    BitmapSlot front;
    CreateSurface(front, kWidth, kHeight);
    double value = 0;
    for (auto _ : state) {
        BitmapSlot back;
        data.value = value;
        HookGaugeValueBoxes boxes;
        layer.DrawFrame(back, data, QSize(kWidth, kHeight), 1.0, &boxes);
        front.Swap(back);
        ReleaseSlot(back);
        value = NextValue(value);
    }
    benchmark::DoNotOptimize(front.image());
}
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);

void FullFrameStep(benchmark::State& state) {
    HookGaugeData data;
    BitmapSlot front;
    CreateSurface(front, kWidth, kHeight);
    double value = 0;
    for (auto _ : state) {
        BitmapSlot back;
        CreateSurface(back, kWidth, kHeight);
        {
            auto graphics = OpenSurfaceGraphics(back);
            data.value = value;
            DrawHookGauge(platform::Rect{0, 0, kWidth, kHeight},
                          platform::RectF(0, 0, kWidth, kHeight), *graphics, data);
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
    CreateSurface(front, kWidth, kHeight);
    platform::SolidBrush brush(0xFFF0F0F0);
    for (auto _ : state) {
        BitmapSlot back;
        CreateSurface(back, kWidth, kHeight);
        {
            auto graphics = OpenSurfaceGraphics(back);
            graphics->FillRectangle(&brush, 0, 0, kWidth, kHeight);
        }
        front = back;
        ReleaseSlot(back);
    }
    benchmark::DoNotOptimize(front.image());
}
BENCHMARK(SurfaceFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

LIFTVIEW_BENCHMARK_MAIN()
