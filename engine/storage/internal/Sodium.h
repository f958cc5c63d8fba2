#pragma once
// libsodium must be initialised once before use; this does it on the first call.

namespace engine {

void EnsureSodium();

}  // namespace engine
