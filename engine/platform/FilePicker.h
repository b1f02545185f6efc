#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The platform's audio-file picker. On the desktop it runs a file dialog (zenity or kdialog,
// whichever is installed) as a child process with an argument vector; a script's "pick FILE"
// answers it instead. Answers reach the handlers on the main thread (Poll, once per frame).
class FilePicker {
  public:
    struct Handlers {
        std::function<void(const std::string& path)> audioReady;
        std::function<void(const std::string& error)> audioError;
    };

    FilePicker() = default;
    ~FilePicker();
    FilePicker(const FilePicker&) = delete;
    FilePicker& operator=(const FilePicker&) = delete;

    // Returns an id for RemoveHandlers.
    int AddHandlers(Handlers handlers);
    void RemoveHandlers(int id);
    bool HasHandlers() const { return !handlers_.empty(); }

    // Off in headless runs: no dialog is started and only Answer completes a pick.
    void SetDialogAllowed(bool allowed) { dialogAllowed_ = allowed; }
    // Lets the user choose one audio file. Without a dialog program the handlers hear an error.
    void PickAudio(const std::filesystem::path& startDir);
    // Completes the pick with this file as if the user had chosen it (the "pick" script action).
    void Answer(const std::string& path);
    // Main thread: delivers what a finished dialog reported.
    void Poll();
    bool dialogOpen() const;

    // The dialog program and its arguments for `program` ("zenity" or "kdialog").
    static std::vector<std::string> DialogCommand(const std::string& program,
                                                  const std::filesystem::path& startDir);
    // The first of the dialog programs found on PATH, or empty.
    static std::string FindDialogProgram();

  private:
    struct Outcome {
        bool chosen = false;
        std::string text;  // the path, or the error
    };
    void Deliver(const Outcome& outcome);
    void JoinDialog();

    std::map<int, Handlers> handlers_;
    int nextId_ = 1;
    bool dialogAllowed_ = true;
    mutable std::mutex mutex_;
    std::vector<Outcome> pending_;  // filled by the dialog thread
    std::thread dialog_;
    int childPid_ = -1;     // guarded by mutex_
    bool running_ = false;  // guarded by mutex_
};

}  // namespace engine
