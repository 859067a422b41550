// Entry for the Google Benchmark programs: a Qt application on the offscreen platform with
// the drawing layer started, as the program runs it.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/drawing/graphics_startup.h"

#define LIFTVIEW_BENCHMARK_MAIN()                                                      \
    int main(int argc, char** argv) {                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                   \
        QApplication app(argc, argv);                                                  \
        platform::StartGraphics();                                                     \
        ::benchmark::Initialize(&argc, argv);                                          \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;            \
        ::benchmark::RunSpecifiedBenchmarks();                                         \
        ::benchmark::Shutdown();                                                       \
        platform::ShutdownGraphics();                                                  \
        return 0;                                                                      \
    }
