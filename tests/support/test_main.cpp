// Test entry for every suite: a QApplication on the offscreen platform (unless the run
// chooses another) with the drawing layer started, as the program itself runs.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/drawing/graphics_startup.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::StartGraphics();
    const int result = RUN_ALL_TESTS();
    platform::ShutdownGraphics();
    return result;
}
