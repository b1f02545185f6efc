/*
 * Reads and writes whole files, refusing anything that is not a regular file. Both openers work in
 * the same order: open without blocking, check the type with fstat on the open descriptor, and
 * only then touch the contents. Failures come back as text, and the descriptor is closed on each
 * failing path. WriteRegularFile builds on OpenRegularFileForWriting, whose caller owns the
 * descriptor it returns.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Whole mebibytes, rounded down: 16777216 gives "16 MiB".
std::string MiB(size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    FileReadResult r;
    // Without O_NONBLOCK, opening a FIFO would wait here for a writer and the type check would not
    // be reached. O_CLOEXEC keeps the descriptor out of programs the app starts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.missing = errno == ENOENT;
        r.error = "cannot open " + path.string() + " (" + ErrnoText(errno) + ")";
        return r;
    }
    struct stat st {};
    // A directory opens for reading without an error, so it is refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = path.string() + " is not a regular file";
        return r;
    }
    // Checked before reserve, so the memory set aside stays within maxBytes.
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.error = path.string() + " is larger than " + MiB(maxBytes);
        return r;
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = "cannot read " + path.string() + " (" + ErrnoText(errno) + ")";
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (text.size() > maxBytes) {
            ::close(fd);
            r.error = path.string() + " is larger than " + MiB(maxBytes);
            return r;
        }
    }
    ::close(fd);
    // Set only on success: an empty file gives an empty string, a failure leaves the optional
    // unset.
    r.text = std::move(text);
    return r;
}

int OpenRegularFileForWriting(const std::filesystem::path& path, bool append, std::string& error) {
    // No O_TRUNC yet: a FIFO or device must be refused before anything is done to it.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    // A FIFO without a reader already fails here, since a non-blocking open for writing reports
    // ENXIO.
    if (fd < 0) {
        error = "cannot open " + path.string() + " (" + ErrnoText(errno) + ")";
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path.string() + " is not a regular file";
        return -1;
    }
    if (append ? ::lseek(fd, 0, SEEK_END) < 0 : ::ftruncate(fd, 0) != 0) {
        error = "cannot write " + path.string() + " (" + ErrnoText(errno) + ")";
        ::close(fd);
        return -1;
    }
    // Blocking from here on: a regular file never blocks for long, and short writes stay rare.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool WriteRegularFile(const std::filesystem::path& path, const std::string& bytes,
                      std::string& error) {
    const int fd = OpenRegularFileForWriting(path, false, error);
    if (fd < 0) return false;
    size_t done = 0;
    // A write may take less than asked: of 100 bytes, 60 may go first, and the next round sends
    // the other 40.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + path.string() + " (" + ErrnoText(errno) + ")";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) {
        error = "cannot write " + path.string() + " (" + ErrnoText(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace engine
