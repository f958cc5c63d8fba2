// Bloom, step 1: half the size, keeping only what glows, blurred along _Direction (in texels of
// the half-size image) as the blur's first pass. The scene image carries in alpha how strongly
// each pixel emits (the glow mask); `_Threshold` below 1 lets plain bright colours glow too.
#pragma property _Threshold 1
#include "Include/FullScreenVertex"
#ifdef FRAGMENT
uniform sampler2D _Texture;
uniform vec4 _MainTex_TexelSize;
uniform float _Threshold;
uniform vec4 _Direction;
in vec2 vUV;
out vec4 fragColor;
vec3 Glow(vec2 uv) {
  vec4 c = texture(_Texture, uv);
  float bright = max(c.r, max(c.g, c.b));
  float over = max(bright - _Threshold, 0.0) / max(bright, 1e-4);
  return c.rgb * max(c.a, over);
}
// Four bilinear taps cover the 4 x 4 source pixels under a half-size pixel.
vec3 HalfPixel(vec2 uv) {
  vec2 d = _MainTex_TexelSize.xy;
  return (Glow(uv + vec2(-d.x, -d.y)) + Glow(uv + vec2(d.x, -d.y)) + Glow(uv + vec2(-d.x, d.y)) +
          Glow(uv + vec2(d.x, d.y))) * 0.25;
}
void main() {
  // The blur's 9-tap Gaussian as five taps, over half-size pixels (two source texels each).
  vec2 step = _Direction.xy * 2.0 * _MainTex_TexelSize.xy;
  vec3 c = HalfPixel(vUV) * 0.2270270270;
  c += HalfPixel(vUV + step * 1.3846153846) * 0.3162162162;
  c += HalfPixel(vUV - step * 1.3846153846) * 0.3162162162;
  c += HalfPixel(vUV + step * 3.2307692308) * 0.0702702703;
  c += HalfPixel(vUV - step * 3.2307692308) * 0.0702702703;
  fragColor = vec4(c, 1.0);
}
#endif
