// The phone version of the footage glitch: the same properties and bursts as
// "Custom/Glitchy Footage Shader" without the tint, and cheaper: one block size, no rolling
// of the frame, no snow lines, and the tape wave only wobbles the rows.
#include "Include/FullScreenVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec2 uTargetSize;
uniform float _Time;
uniform float _GlitchInterval;
uniform float _GlitchRate;
uniform float _ResHorizontal;
uniform float _ResVertical;
uniform float _WhiteNoiseIntensity;
uniform float _WaveNoiseIntensity;
uniform float _BlockGlitchEnabled;
uniform float _ShakeGlitchEnabled;
uniform float _ScanlineGlitchEnabled;
uniform float _RGBShiftIntensity;
#pragma property _GlitchInterval 5
#pragma property _GlitchRate 0.9
#pragma property _ResHorizontal 640
#pragma property _ResVertical 480
#pragma property _WhiteNoiseIntensity 1
#pragma property _WaveNoiseIntensity 1
#pragma property _BlockGlitchEnabled 1
#pragma property _ShakeGlitchEnabled 1
#pragma property _ScanlineGlitchEnabled 1
#pragma property _RGBShiftIntensity 1
in vec2 vUV;
out vec4 fragColor;

float Hash11(float p) {
  p = fract(p * 0.1031);
  p *= p + 33.33;
  p *= p + p;
  return fract(p);
}
float Hash21(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

void main() {
  float t = _Time;
  float frame = floor(t * 24.0);
  // The burst of this interval, as in the full shader.
  float interval = max(_GlitchInterval, 0.02);
  float window = floor(t / interval);
  float local = t - window * interval;
  float len = min(interval, 0.2 + 0.4 * Hash11(window + 0.5));
  float start = (interval - len) * Hash11(window * 1.37 + 7.0);
  float g = step(start, local) * step(local, start + len) *
            step(Hash11(frame * 3.1 + 11.0), _GlitchRate - 0.0001);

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
  vec4 centre = texture(_MainTex, clamp(uv, 0.0, 1.0));
  vec3 col = vec3(texture(_MainTex, clamp(uv + vec2(split, 0.0), 0.0, 1.0)).r, centre.g,
                  texture(_MainTex, clamp(uv - vec2(split, 0.0), 0.0, 1.0)).b);
  col = mix(col, col.brg, block);

  float lines = min(res.y, max(uTargetSize.y, 2.0) * 0.5);
  col *= 1.0 - _ScanlineGlitchEnabled * 0.2 * (0.5 + 0.5 * cos(vUV.y * lines * 6.2831853));

  col += _WhiteNoiseIntensity * (Hash21(floor(vUV * res) + vec2(frame * 1.7, frame * 3.1)) - 0.5) * 0.14;

  fragColor = vec4(clamp(col, 0.0, 1.0), centre.a);
}
#endif
