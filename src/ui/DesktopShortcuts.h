#pragma once

#include <string>
#include <vector>

#include "src/localization/Localization.h"

namespace auralume {

// The desktop's keys and mouse moves for each gesture and button a phone user has; the info
// panel and --help both list them from here.
struct DesktopShortcut {
    const char* keys;
    const char* action;
    // The info panel's texts (--help prints the English above); END: the keys read the same in
    // every language.
    L_TAG keysTag;
    L_TAG actionTag;
};

const std::vector<DesktopShortcut>& DesktopShortcuts();
// One "  keys   action" line per shortcut.
std::string DesktopShortcutLines();

}  // namespace auralume
