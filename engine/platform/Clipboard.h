#pragma once
// The system clipboard of the scene's window: text copied out of the game and pasted into it.
// Without a window (headless runs, tests) the text is kept here instead, so copy and paste
// still meet within the scene.
#include <string>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

class Clipboard : public SceneSystem {
 public:
  explicit Clipboard(Scene&) {}

  // Returns an error text when the system refused the text; empty when it was copied.
  std::string SetText(const std::string& text);
  // The clipboard's text; empty when it holds none.
  std::string Text() const;

 private:
  std::string kept_;  // used while no window exists
};

}  // namespace engine
