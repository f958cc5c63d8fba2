// The phone version of the footage glitch: the same properties and bursts as
// "Custom/Glitchy Footage Shader" without the tint, and cheaper: one block size, no rolling
// of the frame, no snow lines, and the tape wave only wobbles the rows.
#include "Include/FullScreenVertex"
#include "Include/GlitchFootage"
#ifdef FRAGMENT
void main() {
  float t = _Clock;
  float frame = floor(t * kFootageFps);
  float g = Burst(t, frame);

  vec2 res = max(vec2(_ResHorizontal, _ResVertical), vec2(1.0));
  vec2 uv = vUV;
  uv += g * _ShakeGlitchEnabled * (vec2(Hash11(frame), Hash11(frame + 5.0)) - 0.5) * vec2(0.03, 0.016);

  float row = floor(uv.y * res.y);
  uv.x += _WaveNoiseIntensity * sin(uv.y * 40.0 + t * 6.0) * 0.002;

  float run = floor(row / 6.0);
  float tear = step(0.8, Hash21(vec2(run, frame))) * g * _ScanlineGlitchEnabled;
  uv.x += tear * (Hash11(run + frame) - 0.5) * 0.12;

  vec2 cell = floor(uv * res / vec2(32.0, 24.0));
  float block = step(0.95, Hash21(cell + frame)) * g * _BlockGlitchEnabled;
  uv.x += block * (Hash21(cell + 17.0 + frame) - 0.5) * 0.22;

  float split = _RGBShiftIntensity * (0.0025 + 0.01 * g + 0.02 * block);
  vec4 centre = texture(_Texture, clamp(uv, 0.0, 1.0));
  vec3 col = vec3(texture(_Texture, clamp(uv + vec2(split, 0.0), 0.0, 1.0)).r, centre.g,
                  texture(_Texture, clamp(uv - vec2(split, 0.0), 0.0, 1.0)).b);
  col = mix(col, col.brg, block);

  col *= Scanline(res);

  col += _WhiteNoiseIntensity * (Hash21(floor(vUV * res) + vec2(frame * 1.7, frame * 3.1)) - 0.5) * 0.14;

  fragColor = vec4(clamp(col, 0.0, 1.0), centre.a);
}
#endif
