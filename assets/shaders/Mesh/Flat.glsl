// Meshes in a flat colour: _BaseColor (per instance) times _Texture, plus the emission. Opaque, it
// writes the glow mask to alpha like Mesh/Lit; blended, alpha is the colour's.
#include "Include/InstancedMesh"
#ifdef VERTEX
void main() {
  PlaceInstance();
}
#endif
#ifdef FRAGMENT
void main() {
  vec4 c = vColor * texture(_Texture, vUV);
  fragColor = vec4(c.rgb + vEmission, GlowAlpha(c.a));
}
#endif
