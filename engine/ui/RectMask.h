#pragma once
// Clips everything below its object to its rect (the viewport of a scroll view). Nested
// masks clip to their common part; a disabled mask clips nothing.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Cloneable<RectMask> {};

}  // namespace engine
