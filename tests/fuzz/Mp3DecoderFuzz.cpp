// Any bytes as a song file: opening, scanning, seeking and decoding never crash, and a file
// that opens has a length.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Mp3Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = ::memfd_create("fuzz.mp3", 0);
    if (fd < 0) return 0;
    if (::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    engine::Mp3Decoder decoder;
    std::string error;
    if (decoder.Open(path, true, error)) {
        std::vector<float> buffer(4096);
        for (int i = 0; i < 64 && decoder.Read(buffer) > 0; ++i) {
        }
        if (decoder.frames() <= 0) std::abort();
        decoder.Seek(decoder.frames() / 2);
        decoder.Read(buffer);
    }
    ::close(fd);
    return 0;
}
