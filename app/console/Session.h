#pragma once
// The program's automation modes on a built game scene: a script, a replay, the console on
// standard input and the monkey, headless or in the window. Each returns the exit status:
// 0 when it ran to its end, 1 when a command failed (or the monkey found a fault).
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/console/Script.h"

namespace engine {
class Scene;
}

namespace app::console {

// Replays may come from anyone, so they may only play: no command of one writes a file.
// Empty when `script` is a valid replay, else "file:line: why".
std::string CheckReplay(const Script& script);

// A window for the game at the fixed step, or nullptr with the reason logged.
int RunScript(engine::Scene& scene, const Script& script, bool headless);
// As RunScript; headless, the state is printed once the replay has ended.
int RunReplay(engine::Scene& scene, const Script& script, bool headless);
// Commands from standard input: headless each line runs when it comes; in the window the
// game runs on between lines. A bad line or a failed command is reported and the console
// goes on; the status is 1 when any failed.
int RunConsole(engine::Scene& scene, bool headless);

}  // namespace app::console
