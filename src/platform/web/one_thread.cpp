// The page runs on one thread: a page that started threads would need cross-origin isolation, which a plain
// static host cannot give. The game's threads only overlap start-up work (painting, loading SDL, making the
// sounds) and none waits for the thread that started it, so here a thread runs to its end as it is started,
// and joining it finds it done. This replaces the C library's stand-ins, which refuse every thread.

#include <pthread.h>

#include <cerrno>

namespace {

struct Finished {
    void* result;
};

}  // namespace

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* argument) {
    *thread = reinterpret_cast<pthread_t>(new Finished{start(argument)});
    return 0;
}

int pthread_join(pthread_t thread, void** result) {
    auto* finished = reinterpret_cast<Finished*>(thread);
    if (result != nullptr) *result = finished->result;
    delete finished;
    return 0;
}

int pthread_detach(pthread_t thread) {
    delete reinterpret_cast<Finished*>(thread);
    return 0;
}
}
