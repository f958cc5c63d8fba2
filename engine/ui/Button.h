#pragma once
// A button: runs its parameterless actions on a click, that is a press and a release both on
// the button with no drag in between. It shows the pressed tint while held.
#include "engine/core/ActionList.h"
#include "engine/ui/internal/Selectable.h"

namespace engine {

class Button : public Cloneable<Button, Selectable> {
 public:
  ActionList<> onClick;

  void OnTap(const PointerEvent& e) override;
};

}  // namespace engine
