// Preloaded into the program under test in the end-to-end runs of the AddressSanitizer build:
// dlclose leaves every library loaded until the process ends.
//
// LeakSanitizer looks for live pointers in the data of the loaded libraries, and names the
// library that made each allocation, at exit. A library unloaded earlier takes both away:
// what its data still pointed to shows as a leak from "<unknown module>", which no
// suppression can name. On Wayland, Qt's EGL client-buffer integration starts Mesa when the
// first window gets its decoration; Mesa's EGL loader opens its DRI driver (with libdrm,
// libsensors, libpciaccess behind it) and closes it again during that start-up.
extern "C" int dlclose(void*) {
    return 0;
}
