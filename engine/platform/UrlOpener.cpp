#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// The program as the PATH search would run it, empty when there is none to run. POSIX lets
// posix_spawnp report a program that cannot be run as a child exiting with 127 instead of an
// error, so a missing opener is found before spawning, whichever way the C library reports it.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

UrlOpener::UrlOpener() {
    const char* custom = std::getenv("AURALUME_URL_OPENER");
    program = custom && *custom ? custom : "xdg-open";
}

bool UrlOpener::IsWebAddress(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0;
    const bool http = url.rfind("http://", 0) == 0;
    if (!https && !http) return false;
    if (url.size() <= (https ? 8u : 7u)) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url, std::string& error) {
    if (!IsWebAddress(url)) {
        error = "not a web address: " + url;
        return false;
    }
    const std::string found = FindProgram(program);
    if (found.empty()) {
        error = "cannot start " + program + ": " + std::strerror(ENOENT);
        return false;
    }
    std::vector<char*> argv;
    std::string prog = program;
    std::string arg = url;
    argv.push_back(prog.data());
    argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, found.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    opened_.push_back(url);
    std::thread([pid, prog] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Log::Warning(prog + " could not open the address (exit " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
    }).detach();
    return true;
}

}  // namespace engine
