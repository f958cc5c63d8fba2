// Damaged video footage over the camera image: scanlines and torn lines, displaced blocks
// that lose their colours, a frame that shakes and rolls, red and blue split apart, grain and
// lines of snow, and a tape wave that wobbles the rows while a bright band rolls down.
//
// Glitches come in bursts (see Include/GlitchFootage). Grain, scanlines, tearing and blocks
// follow the footage's resolution (_ResHorizontal x _ResVertical), not the screen's. The three
// switches turn the scanlines, the blocks and the shake on (1) or off (0). _GlitchColor tints
// what a glitch damages, and the whole frame lightly during a burst; its alpha is how strongly.
// Alpha (the glow mask) is passed on from the image.
#include "Include/FullScreenVertex"
#include "Include/GlitchFootage"
#ifdef FRAGMENT
uniform vec4 _GlitchColor;
#pragma property _GlitchColor 1 1 1 1

vec3 Fetch3(vec2 uv) { return texture(_Texture, clamp(uv, 0.0, 1.0)).rgb; }

void main() {
  float t = _Clock;
  float frame = floor(t * kFootageFps);
  float g = Burst(t, frame);
  vec2 res = max(vec2(_ResHorizontal, _ResVertical), vec2(1.0));
  vec2 uv = vUV;
  float damage = 0.0;  // how much a glitch displaced this pixel: where the tint falls

  // Shake: the whole frame jumps; now and then it rolls over vertically.
  float shake = g * _ShakeGlitchEnabled;
  uv += shake * (vec2(Hash11(frame), Hash11(frame + 5.0)) - 0.5) * vec2(0.03, 0.016);
  float roll = shake * step(0.92, Hash11(frame + 9.0)) * Hash11(frame + 13.0) * 0.25;
  uv.y = fract(uv.y + roll);

  // Wave noise: the rows wobble sideways, and a band of worn tape rolls down the picture.
  float wave = _WaveNoiseIntensity;
  float bandY = 1.0 - fract(t * 0.23);
  float inBand = smoothstep(0.07, 0.0, abs(uv.y - bandY));
  float row = floor(uv.y * res.y);
  uv.x += wave * (sin(uv.y * 40.0 + t * 6.0) * 0.0012 + sin(uv.y * 7.0 - t * 2.3) * 0.0018);
  uv.x += wave * inBand * (Hash11(row + frame * 7.0) - 0.5) * 0.02;

  // Scanline glitch: runs of lines tear sideways.
  float run = floor(row / (2.0 + floor(Hash11(frame + 21.0) * 14.0)));
  float tear = step(0.8, Hash21(vec2(run, frame))) * g * _ScanlineGlitchEnabled;
  uv.x += tear * (Hash21(vec2(run + 3.0, frame)) - 0.5) * 0.12;
  damage = max(damage, tear);

  // Block glitch: coarse and fine blocks of the picture shift over.
  vec2 blocks = res / vec2(32.0, 24.0);
  vec2 coarse = floor(uv * blocks * 0.5);
  vec2 fine = floor(uv * blocks * vec2(1.0, 2.0));
  float hc = Hash21(coarse + frame * 0.71);
  float hf = Hash21(fine + frame * 1.37);
  float block = max(step(0.94, hc), step(0.975, hf)) * g * _BlockGlitchEnabled;
  vec2 shift = (vec2(Hash21(coarse + 17.0 + frame), Hash21(fine + 29.0 + frame)) - 0.5);
  uv += block * shift * vec2(0.22, 0.06);
  damage = max(damage, block);

  // RGB shift: red and blue from either side, further apart in a burst and in the blocks.
  float split = _RGBShiftIntensity * (0.0025 + 0.01 * g + 0.02 * block);
  vec4 centre = texture(_Texture, clamp(uv, 0.0, 1.0));
  vec3 col = vec3(Fetch3(uv + vec2(split, 0.0)).r, centre.g, Fetch3(uv - vec2(split, 0.0)).b);

  // Displaced blocks lose their colours: channels swapped one way or the other, unevenly.
  vec3 damaged = mix(col.brg, col.gbr * vec3(1.4, 0.6, 1.2), step(0.5, Hash21(coarse + 41.0 + frame)));
  col = mix(col, damaged, block * step(0.4, hf));
  col *= mix(vec3(1.0), _GlitchColor.rgb, clamp(_GlitchColor.a, 0.0, 1.0) * max(damage, 0.35 * g));

  col *= Scanline(res);

  // The tape band is brighter.
  col += wave * inBand * 0.07;

  // White noise: grain per footage pixel, and in a burst a few lines of snow.
  vec2 pixel = floor(vUV * res);
  float grain = Hash21(pixel + vec2(frame * 1.7, frame * 3.1)) - 0.5;
  col += _WhiteNoiseIntensity * grain * 0.14;
  float snow = step(0.985, Hash21(vec2(floor(vUV.y * res.y), frame + 61.0))) * g;
  col = mix(col, vec3(Hash21(pixel + frame)), clamp(_WhiteNoiseIntensity, 0.0, 1.0) * snow * 0.75);

  fragColor = vec4(clamp(col, 0.0, 1.0), centre.a);
}
#endif
