#pragma once

#include <string>
#include <vector>

namespace auralume {

// The desktop's keys and mouse moves for each gesture and button a phone user has; the info
// panel and --help both list them from here.
struct DesktopShortcut {
    const char* keys;
    const char* action;
};

const std::vector<DesktopShortcut>& DesktopShortcuts();
// One "  keys   action" line per shortcut.
std::string DesktopShortcutLines();

}  // namespace auralume
