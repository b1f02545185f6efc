#pragma once

namespace engine {
class Engine;
class ScriptPlayer;
}  // namespace engine

namespace auralume {

class DesktopFrontend;
class MainController;

// The script actions that act on the app: click, slide, pick, dump, screenshot and quit.
void InstallScriptActions(engine::ScriptPlayer& script, engine::Engine& engine,
                          MainController* controller, DesktopFrontend* desktop);

}  // namespace auralume
