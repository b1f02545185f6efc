/*
 * Turns a script into a list of actions sorted by time and plays it against the game clock. Parse
 * checks argument counts and numbers up front, so Run can index them without checking again. On
 * each Tick, swipes in progress move first, then the actions that have come due go through Run,
 * which feeds Input and calls the handler registered under the action's name. next_ marks the
 * first action not yet run; Parse resets it but leaves handlers and running swipes alone.
 */
#include "engine/platform/ScriptPlayer.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// Arity of the actions the player knows; -1 means "at least one".
int ExpectedArgs(const std::string& name) {
    static const std::map<std::string, int> arity = {
        {"press", 2}, {"move", 2},       {"release", 2},    {"tap", 2},   {"swipe", 5},
        {"key", 1},   {"rightclick", 0}, {"click", 1},      {"slide", 2}, {"pick", -1},
        {"drop", -1}, {"dump", 1},       {"screenshot", 1}, {"quit", 0},
    };
    auto it = arity.find(name);
    // -2 marks an unknown name, kept apart from -1 so that Parse can tell it from a wrong argument
    // count.
    return it == arity.end() ? -2 : it->second;
}

}  // namespace

bool ScriptPlayer::Parse(const std::string& text) {
    actions_.clear();
    next_ = 0;
    error_.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut comes before the words are split, so a file argument cannot contain '#': "drop
        // a#b.ogg" keeps only "a".
        const auto hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::istringstream words(line);
        std::string timeWord;
        // Blank and comment-only lines are skipped, but they have been counted, so errors name the
        // line as an editor shows it.
        if (!(words >> timeWord)) continue;
        Action a;
        a.line = lineNo;
        // In double, as game time is: "0.1" as a float lies past 0.1 s and would run a frame late.
        const std::optional<double> t = ParseNumber<double>(timeWord);
        if (!t || *t < 0.0) {
            error_ = "script line " + std::to_string(lineNo) + ": bad time '" + timeWord + "'";
            return false;
        }
        a.time = *t;
        if (!(words >> a.name)) {
            error_ = "script line " + std::to_string(lineNo) + ": missing action";
            return false;
        }
        // File arguments keep their spaces: the rest of the line is one argument.
        if (a.name == "pick" || a.name == "drop" || a.name == "dump" || a.name == "screenshot") {
            std::string rest;
            std::getline(words >> std::ws, rest);
            // The '\r' comes from files with Windows line ends; left in place it would become part
            // of the file name.
            while (!rest.empty() &&
                   (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.pop_back();
            if (!rest.empty()) a.args.push_back(rest);
        } else {
            std::string w;
            while (words >> w) a.args.push_back(w);
        }
        const int expected = ExpectedArgs(a.name);
        const int got = static_cast<int>(a.args.size());
        if (expected == -2) {
            error_ = "script line " + std::to_string(lineNo) + ": unknown action '" + a.name + "'";
            return false;
        }
        if ((expected >= 0 && got != expected) || (expected == -1 && got < 1)) {
            error_ =
                "script line " + std::to_string(lineNo) + ": '" + a.name + "' takes " +
                (expected < 0 ? std::string("a file") : std::to_string(expected) + " argument(s)");
            return false;
        }
        const bool numeric = a.name == "press" || a.name == "move" || a.name == "release" ||
                             a.name == "tap" || a.name == "swipe";
        if (numeric || a.name == "slide") {
            // The first argument of slide stays text, so its value, args[1], becomes numbers[0].
            // For the pointer actions both lists have the same indexes.
            for (size_t i = a.name == "slide" ? 1 : 0; i < a.args.size(); ++i) {
                const std::string& arg = a.args[i];
                const std::optional<float> v = ParseNumber<float>(arg);
                if (!v) {
                    error_ = "script line " + std::to_string(lineNo) + ": bad number '" + arg + "'";
                    return false;
                }
                a.numbers.push_back(*v);
            }
        }
        actions_.push_back(std::move(a));
    }
    // Stable, so actions with equal times keep their script order: a press and a release both at
    // 1.0 must not change places.
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& x, const Action& y) { return x.time < y.time; });
    return true;
}

// When the file cannot be read, the actions already loaded stay in place and only error_ changes.
bool ScriptPlayer::LoadFile(const std::string& path) {
    FileReadResult read = ReadRegularFile(path, kMaxScriptBytes);
    if (!read.text) {
        error_ = "cannot read script: " + read.error;
        return false;
    }
    return Parse(*read.text);
}

void ScriptPlayer::Tick(double gameTime, Input& input) {
    // A swipe begun by the loop below first moves on the next Tick, so even one of zero duration
    // is pressed in one Tick and released in a later one.
    for (auto it = swipes_.begin(); it != swipes_.end();) {
        // A swipe started at 1.0 with duration 0.5 is halfway at 1.25. The cap at 1 makes a late
        // frame end exactly on the target, and the test for zero avoids a division by it.
        const double p =
            it->duration <= 0.0 ? 1.0 : std::min(1.0, (gameTime - it->start) / it->duration);
        const Vec2 pos = it->from + (it->to - it->from) * static_cast<float>(p);
        if (p >= 1.0) {
            input.PointerUp(Input::kPrimary, pos);
            it = swipes_.erase(it);
        } else {
            input.PointerMove(pos);
            ++it;
        }
    }
    // The margin covers rounding in summed frame times: ten steps of 0.1 add up to slightly less
    // than 1.0, yet an action at 1.0 should run then.
    while (next_ < actions_.size() && actions_[next_].time <= gameTime + 1e-9) {
        // Copied: a handler may load another script.
        const Action a = actions_[next_++];
        // next_ is already past this action, so a script loaded by the handler, which sets next_
        // to 0, starts from its own first action.
        Run(a, gameTime, input);
    }
}

void ScriptPlayer::Run(const Action& a, double gameTime, Input& input) {
    auto num = [&](size_t i) { return a.numbers[i]; };
    if (a.name == "press") {
        input.PointerDown(Input::kPrimary, {num(0), num(1)});
    } else if (a.name == "move") {
        input.PointerMove({num(0), num(1)});
    } else if (a.name == "release") {
        input.PointerUp(Input::kPrimary, {num(0), num(1)});
    } else if (a.name == "tap") {
        input.PointerDown(Input::kPrimary, {num(0), num(1)});
        input.PointerUp(Input::kPrimary, {num(0), num(1)});
    } else if (a.name == "swipe") {
        const Vec2 from{num(0), num(1)};
        input.PointerDown(Input::kPrimary, from);
        // Timed from the frame that pressed, not from a.time, so a late start still gets the full
        // duration.
        swipes_.push_back({from, {num(2), num(3)}, gameTime, static_cast<double>(num(4))});
    } else if (a.name == "key") {
        const Key k = KeyFromName(a.args[0]);
        if (k == Key::Unknown) {
            Log::Warning("script: unknown key " + a.args[0]);
            // Leaves before the handler lookup, so a handler for "key" does not see unknown keys.
            return;
        }
        input.KeyDown(k);
        input.KeyUp(k);
    } else if (a.name == "rightclick") {
        const Vec2 p = input.mousePosition();
        input.PointerDown(Input::kSecondary, p);
        input.PointerUp(Input::kSecondary, p);
    } else if (a.name == "drop") {
        input.FileDropped(a.args[0]);
    }
    // Looked up for the built-in actions too, after Input has been fed. The warning is only for
    // names that have neither an effect above nor a handler, such as a click nobody registered.
    auto it = handlers_.find(a.name);
    if (it != handlers_.end()) {
        it->second(a);
    } else if (a.name != "press" && a.name != "move" && a.name != "release" && a.name != "tap" &&
               a.name != "swipe" && a.name != "key" && a.name != "rightclick" && a.name != "drop") {
        Log::Warning("script: action '" + a.name + "' is not available in this build");
    }
}

}  // namespace engine
