// ThreadSanitizer defaults for the suite that starts real brokers and publishers: as the
// thread suites', Qt's own modules are not checked (they are not built with the sanitizer),
// and a fork from a process that has threads is allowed: QProcess runs its child's exec at
// once, and the threads that the sources start afterwards live in the test process only.
extern "C" const char* __tsan_default_options();
extern "C" const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1:die_after_fork=0";
}
