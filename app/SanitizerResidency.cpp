// Sanitizer builds only. SDL and Mesa load the sound and GL drivers at run time and unload them
// when a device fails to open (no sound server) or the window closes; what those drivers still
// hold then looks leaked to LeakSanitizer with frames it can no longer name, so neither the
// suppressions of system libraries match nor can a real leak be told apart. Keeping the drivers
// mapped for the life of the process leaves their allocations named and reachable.
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const int kDriversKept = [] {
    int kept = 0;
    for (const char* name : {"libpulse-simple.so.0", "libpulse.so.0", "libasound.so.2",
                             "libpipewire-0.3.so.0", "libjack.so.0", "libsndio.so.7"})
        if (dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) ++kept;
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
            ++kept;
            break;
        }
    return kept;
}();

}  // namespace
