// A minimal reproduction of a ThreadSanitizer blind spot, run in the sanitizer build only:
// Qt's libraries are not built with the sanitizer, and a QThread's end, waited for with
// QThread::wait(), is signalled inside libQt6Core through a futex that the sanitizer never
// sees. A value written by the thread and read after the wait is then reported as a race,
// though the wait orders the two. The QML engine loads the gauge's plugin on such a thread
// (its type loader), and the plugin instance that Qt's generated code makes there is freed
// at exit on the main thread: the QML suite's two reports of that kind are this one, and
// are suppressed there with this reason. The test passes when the sanitizer reports the
// race here.
#include <QCoreApplication>
#include <QThread>

extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    // As in the QML suite.
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n";
}

namespace {
int written = 0;
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QThread* thread = QThread::create([] { written = 1; });
    thread->start();
    thread->wait();
    const int seen = written;
    delete thread;
    return seen == 1 ? 0 : 1;
}
