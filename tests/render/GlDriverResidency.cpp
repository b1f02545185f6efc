// Mesa unloads its GL driver when the window's display closes; the caches the driver still
// points to from its own globals then look leaked to LeakSanitizer, with frames it can no longer
// name. Keeping the driver mapped for the life of the test process leaves them reachable, so
// the sanitizer runs report only real leaks.
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const bool kDriverKept = [] {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) return true;
    return false;
}();

}  // namespace
