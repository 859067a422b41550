// One full gauge frame step at the dialog's gauge size, and the floor under it: what a
// surface alone costs to make, fill, copy and free.
#include "bench/bench_main.h"
#include "gauge/bitmap_slot.h"
#include "gauge/draw_hook_gauge.h"
#include "platform/drawing/brushes.h"

namespace {

constexpr int kWidth = 228;
constexpr int kHeight = 352;

void FrameStep(benchmark::State& state) {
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
        value = value >= 100 ? 0 : value + 3;  // the hook moves as it does when animating
    }
    benchmark::DoNotOptimize(front.image());
}
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);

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
