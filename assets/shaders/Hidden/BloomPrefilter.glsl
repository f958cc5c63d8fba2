// Bloom, step 1: half the size, keeping only what glows. The scene image carries in alpha how
// strongly each pixel emits (the glow mask); `_Threshold` below 1 lets plain bright colours
// glow too.
#pragma property _Threshold 1
#include "Include/FullScreenVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Threshold;
in vec2 vUV;
out vec4 fragColor;
vec3 Glow(vec2 uv) {
  vec4 c = texture(_MainTex, uv);
  float bright = max(c.r, max(c.g, c.b));
  float over = max(bright - _Threshold, 0.0) / max(bright, 1e-4);
  return c.rgb * max(c.a, over);
}
void main() {
  // Four bilinear taps cover the 4 x 4 source pixels under this half-size pixel.
  vec2 d = _MainTex_TexelSize.xy;
  vec3 sum = Glow(vUV + vec2(-d.x, -d.y)) + Glow(vUV + vec2(d.x, -d.y)) +
             Glow(vUV + vec2(-d.x, d.y)) + Glow(vUV + vec2(d.x, d.y));
  fragColor = vec4(sum * 0.25, 1.0);
}
#endif
