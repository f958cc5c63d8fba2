// Copies the source unchanged, alpha (the glow mask) included. Fetching whole texels keeps a
// same-size copy exact to the bit.
#include "Include/FullScreenVertex"
#ifdef FRAGMENT
uniform sampler2D _Texture;
in vec2 vUV;
out vec4 fragColor;
void main() {
  ivec2 size = textureSize(_Texture, 0);
  ivec2 texel = clamp(ivec2(vUV * vec2(size)), ivec2(0), size - 1);
  fragColor = texelFetch(_Texture, texel, 0);
}
#endif
