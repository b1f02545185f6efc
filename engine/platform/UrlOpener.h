#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens web addresses in the desktop's browser. The opener program (xdg-open unless
// AURALUME_URL_OPENER names another) is started with the address as its one argument; no shell
// ever reads the address. Only http and https addresses are passed on. Open never waits for
// the browser: the opener runs on, and a helper thread collects its exit.
class UrlOpener {
  public:
    UrlOpener();
    std::string program;

    // False, with the reason in `error`, when the address is refused or the opener cannot start.
    bool Open(const std::string& url, std::string& error);
    // Every address handed to the opener in this run, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

    // http:// or https:// followed by a host, with no spaces or control characters.
    static bool IsWebAddress(const std::string& url);

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
