/*
 * Keeps every toast in the log and in shown_, display or not.
 */
#include "engine/platform/Toasts.h"

#include "engine/core/Log.h"

namespace engine {

void Toasts::Show(const std::string& text, Length length) {
    Log::Info("toast: " + text);
    shown_.push_back(text);
    if (display_) display_(text, length);
}

}  // namespace engine
