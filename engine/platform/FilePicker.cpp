/*
 * Runs a file dialog as a child process on its own thread and brings the result back to the thread
 * that calls Poll. PickAudio starts the thread, which blocks on the child's output and then queues
 * an Outcome in pending_; Poll takes the queue and Deliver calls the handlers. Answer ends an open
 * dialog and delivers its path directly. The mutex covers the queue, the running flag and the pid,
 * and is released before joining or calling handlers, since both may lead to code that locks it.
 */
#include "engine/platform/FilePicker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Runs argv with its standard output on a pipe; returns the exit status and the output.
// `onStarted` hears the child's pid, so that it can be ended early.
int RunCapturing(const std::vector<std::string>& argv, std::string& output,
                 const std::function<void(int)>& onStarted) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the dialog program; the copy made by dup2 lacks
    // the flag, so the child keeps just its standard output.
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument list must end in a null pointer. The other pointers borrow from argv, which
    // outlives the spawn.
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read loop below would never see the end of the
    // output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    // Called before reading, because the reads block for as long as the dialog stays open.
    onStarted(pid);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // An exit code is passed on as it is; a signal gives 128 plus its number, so SIGTERM (15)
    // becomes 143. Failing to start gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status)
                             : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

FilePicker::~FilePicker() {
    {
        std::lock_guard lock(mutex_);
        // The pid is -1 until the child has started, and kill with -1 would signal every process
        // this user may signal.
        if (running_ && childPid_ > 0) kill(childPid_, SIGTERM);
    }
    JoinDialog();
}

void FilePicker::JoinDialog() {
    // A std::thread must be joined before it is destroyed or assigned over; joinable() is false if
    // none was started or it was joined already.
    if (dialog_.joinable()) dialog_.join();
}

int FilePicker::AddHandlers(Handlers handlers) {
    const int id = nextId_++;
    handlers_[id] = std::move(handlers);
    return id;
}

void FilePicker::RemoveHandlers(int id) {
    handlers_.erase(id);
}

std::vector<std::string> FilePicker::DialogCommand(const std::string& program,
                                                   const std::filesystem::path& startDir) {
    std::string dir = startDir.string();
    // The trailing slash makes the dialog open inside the folder instead of naming it as the
    // selection. An empty path stays empty, as a slash would turn it into the root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (program == "kdialog")
        return {"kdialog",           "--title", "Choose a song",
                "--getopenfilename", dir,       "*.mp3 *.MP3|MP3 files"};
    return {"zenity",
            "--file-selection",
            "--title=Choose a song",
            "--filename=" + dir,
            "--file-filter=MP3 files | *.mp3 *.MP3",
            "--file-filter=All files | *"};
}

std::string FilePicker::FindDialogProgram() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    // Program order outranks PATH order: zenity in the last folder wins over kdialog in the first.
    for (const char* program : {"zenity", "kdialog"}) {
        std::string dirs = path;
        size_t start = 0;
        while (start <= dirs.size()) {
            // For "/bin:/usr/bin" the ends are 4 and then 13, the length, since no further colon
            // is found; start then becomes 14 and the loop stops.
            const size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string dir = dirs.substr(start, end - start);
            if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return program;
            start = end + 1;
        }
    }
    return {};
}

bool FilePicker::dialogOpen() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void FilePicker::PickAudio(const std::filesystem::path& startDir) {
    if (dialogOpen()) {
        Log::Info("file picker: a dialog is already open");
        return;
    }
    // The last dialog's thread has finished its work but may still be joinable.
    JoinDialog();
    const std::string program = dialogAllowed_ ? FindDialogProgram() : std::string();
    if (program.empty()) {
        if (!dialogAllowed_) {
            Log::Info("file picker: waiting for an answer (no dialog in this run)");
            return;
        }
        Deliver({false, "No file dialog installed - drop a song on the window instead"});
        return;
    }
    const std::vector<std::string> argv = DialogCommand(program, startDir);
    {
        std::lock_guard lock(mutex_);
        // Set before the thread exists, so a second PickAudio right away finds the dialog open.
        running_ = true;
        childPid_ = -1;
    }
    dialog_ = std::thread([this, argv] {
        std::string output;
        const int status = RunCapturing(argv, output, [this](int pid) {
            std::lock_guard lock(mutex_);
            childPid_ = pid;
        });
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        std::lock_guard lock(mutex_);
        running_ = false;
        childPid_ = -1;
        // Code 1 is the user cancelling, which handlers do not hear. Codes of 128 and up mean a
        // signal, such as the SIGTERM from Answer, and queue nothing.
        if (status == 0 && !output.empty())
            pending_.push_back({true, output});
        else if (status == 1)
            Log::Info("file picker: cancelled");
        else if (status < 0)
            pending_.push_back({false, "The file dialog could not be started"});
        else if (status < 128)
            pending_.push_back(
                {false, "The file dialog failed (code " + std::to_string(status) + ")"});
    });
}

void FilePicker::Answer(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        // The script's answer replaces whatever the open dialog would have said.
        if (running_ && childPid_ > 0) kill(childPid_, SIGTERM);
    }
    JoinDialog();
    {
        std::lock_guard lock(mutex_);
        // The dialog may have queued a result before the signal reached it; handlers should hear
        // only the script's path.
        pending_.clear();
    }
    Deliver({true, path});
}

void FilePicker::Poll() {
    std::vector<Outcome> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and delivered after it, so a handler may call PickAudio,
        // which takes the mutex itself.
        ready.swap(pending_);
    }
    for (const Outcome& o : ready) Deliver(o);
}

void FilePicker::Deliver(const Outcome& outcome) {
    if (handlers_.empty()) {
        Log::Warning("file picker: nobody listens for " + outcome.text);
        return;
    }
    // Copied: a handler may remove itself.
    const auto handlers = handlers_;
    for (const auto& [id, h] : handlers) {
        if (outcome.chosen && h.audioReady) h.audioReady(outcome.text);
        if (!outcome.chosen && h.audioError) h.audioError(outcome.text);
    }
}

}  // namespace engine
