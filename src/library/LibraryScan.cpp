/*
 * Runs the library scan on its own thread and lets it be stopped. ScanWorker::Start ends any
 * earlier run before starting the action, and Stop raises a flag and waits for the thread.
 * LoadAllMP3s is such an action: it searches the directories in order, sharing one visited set,
 * and reports through atomic flags.
 */
#include "src/library/LibraryScan.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "src/library/NameCollation.h"
#include "src/library/SongLibrary.h"

namespace auralume {

void LoadAllMP3s(const ScanRequest& request, SongLibrary& library, const NameCollation& collation,
                 std::atomic<bool>& hasSDCard, std::atomic<bool>& filesLoaded,
                 const std::atomic<bool>& stop) {
    VisitedDirectories visited;
    for (const std::string& directory : request.directories) {
        if (stop.load()) return;
        if (!IsDirectory(directory)) continue;
        // Set as soon as one directory exists, whether or not it holds songs.
        hasSDCard.store(true);
        try {
            if (DirSearch(directory, request.limits, library, collation, stop, visited).stopped)
                return;
        } catch (const std::exception& e) {
            // Out of memory, say: this directory ends, the next one is tried.
            engine::Log::Error("library scan of " + directory + " failed: " + e.what());
        }
    }
    // A stopped scan returns before this, so a partial library is not announced as loaded. A
    // directory that failed does not prevent it.
    filesLoaded.store(true);
}

void ScanWorker::Start(Action action) {
    // Assigning to a thread that is still joinable would end the program, so the old one is joined
    // first.
    Stop();
    stop_.store(false);
    finished_.store(false);
    thread_ = std::thread(
        [this, action = std::move(action), work = engine::BackgroundWork::Begin()]() mutable {
            work.AwaitTurn(&stop_);
            try {
                action(stop_);
            } catch (const std::exception& e) {
                // An exception leaving the thread function would terminate the process.
                engine::Log::Error(std::string("library scan failed: ") + e.what());
            }
            finished_.store(true);
            work.Release();
        });
}

void ScanWorker::Stop() {
    if (!thread_.joinable()) return;
    // Must precede the join: the scan ends early only by seeing this flag.
    stop_.store(true);
    engine::BackgroundWork::Nudge();
    thread_.join();
}

}  // namespace auralume
