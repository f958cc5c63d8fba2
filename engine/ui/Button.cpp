/*
 * Passes a tap on to onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnTap(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
