#pragma once
// The system clipboard of the scene's window: text copied out of the game and pasted into it.
// Without a window (headless runs, tests) the text is kept here instead, so copy and paste
// still meet within the scene. In the browser the page's script does the copying and reads
// the system clipboard only asynchronously, after the player's tap: a request is answered in
// the Input phase of a later frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

class Clipboard : public SceneSystem {
 public:
  explicit Clipboard(Scene& scene);

  // Returns an error text when the system refused the text; empty when it was copied.
  std::string SetText(const std::string& text);
  // The clipboard's text; empty when it holds none. In the browser: the last text copied or
  // read.
  std::string Text() const;
  // Asks for the clipboard's text: `done` gets it at once where it can be read at once, else
  // in a later frame once the page has it (empty when the player gave none).
  void RequestText(std::function<void(const std::string&)> done);
  // The page's answer to the requests waiting.
  void Deliver(const std::string& text);

  void Step(FramePhase phase) override;

 private:
  std::string kept_;  // used while no window exists, and in the browser
  std::vector<std::function<void(const std::string&)>> waiting_;
  bool asked_ = false;    // the page is reading the system clipboard
  bool arrived_ = false;  // its answer is in kept_, for the next Input phase
};

}  // namespace engine
