#pragma once
// The loop the showcase testbeds share: headless, or in a window with a screenshot of the last
// frame when the command line asks for one.
#include <functional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace testbeds {

// Runs `scene` as `options` say (headless: 60 frames unless --frames), then `afterRun`.
// Returns the exit status: 1 when the window cannot open or the screenshot cannot be written.
int RunShowcase(engine::Scene& scene, const app::Options& options, const std::string& title,
                const std::function<void()>& afterRun = {});

}  // namespace testbeds
