/*
 * Plays raw 16-bit samples straight from a memory-mapped file, turning them into floats one frame
 * at a time. OpenPcm16FileClip checks and maps the file, then hands the mapping to a content
 * object that the clip shares. Readers opened from that object hold a reference to it too, so the
 * mapping is released when the last owner lets go.
 */
#include "engine/audio/PcmFileClip.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace engine {
namespace {

// Must be owned by a shared_ptr, because OpenReader calls shared_from_this to give the reader its
// own share.
class MappedPcm final : public ClipContent, public std::enable_shared_from_this<MappedPcm> {
  public:
    MappedPcm(const void* data, size_t bytes, int channels)
        : data_(static_cast<const unsigned char*>(data)), bytes_(bytes), channels_(channels) {}
    ~MappedPcm() override { munmap(const_cast<unsigned char*>(data_), bytes_); }
    MappedPcm(const MappedPcm&) = delete;
    MappedPcm& operator=(const MappedPcm&) = delete;

    std::unique_ptr<ClipReader> OpenReader(bool) const override;

    // The index counts single samples, not frames, and must stay below bytes_ / 2.
    float Sample(size_t index) const {
        const unsigned char* p = data_ + index * 2;
        // Low byte first, whatever the machine's byte order. Bytes 00 80 become 0x8000, which is
        // -32768 and so -1.0; FF 7F become 32767, just under 1.0.
        const auto value = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
        return static_cast<float>(value) / 32768.0f;
    }

    const unsigned char* data_;
    size_t bytes_;
    int channels_;
};

class MappedPcmReader final : public ClipReader {
  public:
    explicit MappedPcmReader(std::shared_ptr<const MappedPcm> content)
        : content_(std::move(content)) {}

    // In stereo, frame 3 starts at sample 6. Mono goes to both sides, and channels past the second
    // are not heard.
    void Frame(int64_t index, float& left, float& right) override {
        const size_t first = static_cast<size_t>(index) * static_cast<size_t>(content_->channels_);
        left = content_->Sample(first);
        right = content_->channels_ > 1 ? content_->Sample(first + 1) : left;
    }

  private:
    std::shared_ptr<const MappedPcm> content_;
};

std::unique_ptr<ClipReader> MappedPcm::OpenReader(bool) const {
    // About to play: have the kernel read the whole song in the background now, so the device
    // thread never waits on the disk for a page.
    madvise(const_cast<unsigned char*>(data_), bytes_, MADV_WILLNEED);
    return std::make_unique<MappedPcmReader>(shared_from_this());
}

}  // namespace

std::shared_ptr<AudioClip> OpenPcm16FileClip(std::string name, const std::string& path,
                                             int channels, int frequency, std::string& error) {
    if (channels < 1 || frequency < 1) {
        error = "invalid channels or frequency for " + path;
        return nullptr;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    const size_t frameBytes = static_cast<size_t>(channels) * 2;
    // This also turns away an empty file, which mmap would refuse as a zero-length mapping.
    if (fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) < frameBytes) {
        close(fd);
        error = "no audio in " + path;
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(st.st_size);
    void* data = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid without its descriptor.
    close(fd);
    if (data == MAP_FAILED) {
        error = "cannot map " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // Playback reads front to back; let the kernel read ahead.
    madvise(data, bytes, MADV_SEQUENTIAL);
    auto content = std::make_shared<const MappedPcm>(data, bytes, channels);
    // The division drops an incomplete last frame: 10 bytes of stereo make 2 frames.
    return AudioClip::FromContent(std::move(name), channels, frequency,
                                  static_cast<int64_t>(bytes / frameBytes), std::move(content));
}

}  // namespace engine
