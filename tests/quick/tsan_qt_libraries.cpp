// ThreadSanitizer defaults for the QML module's suite, read by the sanitizer at start-up
// (never called in other builds).
//
// Qt is not built with ThreadSanitizer, and Qt Quick runs threads of its own (the QML type
// loader, the raster engine's pool) whose copies and frees through intercepted calls look
// unsynchronised to the sanitizer. The thread suite ignores every uninstrumented module for
// that, but the sanitizer counts the gauge's plugin, loaded by the QML engine, among them
// and would then miss its locks. So here only Qt's own libraries are named: calls made from
// them (and from GLib, under Qt's event loop) are ignored; every access of our code, in
// the test and in the plugin, is checked.
//
// Two reports remain that no lock of ours could order: the plugin instance that Qt's
// generated code (qt_plugin_instance) makes on the QML type loader's thread, freed at exit
// on the main thread. That thread's end is waited for inside Qt through a futex the
// sanitizer cannot see; tsan_qthread_wait_blind_spot.cpp shows the same report on a bare
// QThread. They are suppressed by the generated function's name.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Qml.so.6\n"
           "called_from_lib:libQt6Quick.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:qt_plugin_instance\n";
}
