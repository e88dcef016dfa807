// Debian's emscripten (3.1.6) has no pthread_setname_np; a browser's workers have no names to set.
#include <pthread.h>

extern "C" int pthread_setname_np(pthread_t, const char*) { return 0; }
