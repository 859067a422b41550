// ThreadSanitizer defaults for the thread suite, read by the sanitizer at start-up (the
// function is never called in other builds).
//
// Qt is not built with ThreadSanitizer. Its raster engine splits large fills (the gauge's
// gradient bar) across Qt's own GUI thread pool and joins them with futex-based semaphores
// that the sanitizer cannot see, so the copies and frees made inside Qt by those pool
// threads through intercepted calls (memcpy, memmove, operator delete) look unsynchronised
// with the worker that asked for the fill. Ignoring intercepted calls made from
// uninstrumented modules drops exactly those Qt-internal reports; every access made by our
// own code is still checked.
extern "C" const char* __tsan_default_options();
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }
