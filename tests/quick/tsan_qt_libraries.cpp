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
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Qml.so.6\n"
           "called_from_lib:libQt6Quick.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n";
}
