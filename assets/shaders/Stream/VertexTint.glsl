// Streamed 3D geometry (trails, lines): vertex colour times _Texture times _ParticleTint, in world
// space or through uModel for geometry kept in an object's local space.
#include "Include/StreamVertex"
#include "Include/TintedFragment"
