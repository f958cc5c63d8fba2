// The UI's batches (engine/ui): premultiplied atlas pixels times the vertex colour, and text
// glyphs from the same atlas as distance fields. A glyph's texture coordinate comes shifted
// by 2 in x (kDistanceFieldUvShift), so both kinds draw in one call.
#include "Include/StreamVertex"
#ifdef FRAGMENT
uniform sampler2D _Texture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  if (vUV.x >= 1.5) {
    // The distance field is 0.5 on the outline; its screen-space slope sets the soft edge.
    float d = texture(_Texture, vUV - vec2(2.0, 0.0)).a;
    float w = max(fwidth(d) * 0.7, 0.0001);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
  } else {
    // Premultiplied texels back to straight colour for the device's alpha blending.
    vec4 t = texture(_Texture, vUV);
    vec3 rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    fragColor = vec4(rgb, t.a) * vColor;
  }
}
#endif
