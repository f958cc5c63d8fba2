#pragma once
// The interface's colours are the engine's: see engine/render/Color.h.
#include "engine/render/Color.h"
