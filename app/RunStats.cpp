/*
 * Appends a line of run figures to a file at a fixed interval of wall time. The constructor opens
 * the file and sets when the first line is due; Frame then runs after every frame step, keeps the
 * slowest one, and writes only once that moment has passed. A failed open leaves file_ null, which
 * turns Frame and the destructor into no-ops.
 */
#include "app/RunStats.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace auralume {
namespace {

double ResidentMiB() {
    // The second number in statm counts resident pages, so 25600 pages of 4096 bytes give 100 MiB.
    // An unreadable file leaves it at 0.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

}  // namespace

RunStats::RunStats(const std::string& path, double intervalSeconds)
    : interval_(intervalSeconds),
      nextLine_(start_ + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(intervalSeconds))) {
    std::string error;
    const int fd = engine::OpenRegularFileForWriting(path, false, error);
    if (fd < 0) {
        engine::Log::Error("--stats: " + error);
        return;
    }
    file_ = ::fdopen(fd, "w");
    if (!file_) ::close(fd);
}

RunStats::~RunStats() {
    if (file_) std::fclose(file_);
}

void RunStats::Frame(double frameSeconds, double gameSeconds, long long frames) {
    if (!file_) return;
    worst_ = std::max(worst_, frameSeconds);
    const Clock::time_point now = Clock::now();
    if (now < nextLine_) return;
    const double wall = std::chrono::duration<double>(now - start_).count();
    std::fprintf(file_, "%.1f %.2f %lld %.2f %.2f\n", wall, gameSeconds, frames, ResidentMiB(),
                 worst_ * 1000.0);
    std::fflush(file_);
    worst_ = 0.0;
    // Counted from now, not from the missed deadline, so a long stall yields one line rather than
    // a burst.
    nextLine_ =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
}

}  // namespace auralume
