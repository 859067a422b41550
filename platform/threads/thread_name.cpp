#include "platform/threads/thread_name.h"

#include <pthread.h>

namespace platform {

void NameThisThread(const char* name) {
    // A name that does not fit is refused as a whole; the thread then keeps its old name,
    // which only makes it harder to tell apart.
    pthread_setname_np(pthread_self(), name);
}

}  // namespace platform
