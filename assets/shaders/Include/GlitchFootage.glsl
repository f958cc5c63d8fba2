// What both footage-glitch shaders share: their settings, the hashes of their noise and the
// burst timing. One burst in every _GlitchInterval seconds (0.2 to 0.6 s long, never longer
// than the interval, at a random moment in it); inside it each footage frame (24 a second)
// glitches with the chance _GlitchRate.
#ifdef FRAGMENT
uniform sampler2D _Texture;
uniform vec2 uTargetSize;
uniform float _Clock;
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

const float kFootageFps = 24.0;

// Hashes from arithmetic only (no sine), so every GPU gives the same noise.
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

// 1 when a burst glitches this footage frame, else 0.
float Burst(float t, float frame) {
  float interval = max(_GlitchInterval, 0.02);
  float window = floor(t / interval);
  float local = t - window * interval;
  float len = min(interval, 0.2 + 0.4 * Hash11(window + 0.5));
  float start = (interval - len) * Hash11(window * 1.37 + 7.0);
  float inBurst = step(start, local) * step(local, start + len);
  return inBurst * step(Hash11(frame * 3.1 + 11.0), _GlitchRate - 0.0001);
}

// Scanlines: every footage line darker at its edges, never finer than two screen pixels.
float Scanline(vec2 res) {
  float lines = min(res.y, max(uTargetSize.y, 2.0) * 0.5);
  return 1.0 - _ScanlineGlitchEnabled * 0.2 * (0.5 + 0.5 * cos(vUV.y * lines * 6.2831853));
}
#endif
