// A library with one pointer of thread-local data, loaded at run time: each thread's block of
// it is allocated on the thread's first use, through __tls_get_addr, as a GL driver's are.
namespace {
thread_local void* slot = nullptr;
}  // namespace

extern "C" __attribute__((visibility("default"))) void** auralume_thread_local_slot() {
    return &slot;
}
