// Bloom, last step: the scene plus its two blurred glow levels (near and wide). Alpha goes back
// to 1: the image is finished.
#include "Include/FullScreenVertex"
#ifdef FRAGMENT
uniform sampler2D _Texture;
uniform sampler2D _BloomTex;
uniform sampler2D _BloomWideTex;
uniform float _Intensity;
in vec2 vUV;
out vec4 fragColor;
void main() {
  vec3 scene = texture(_Texture, vUV).rgb;
  vec3 glow = texture(_BloomTex, vUV).rgb + texture(_BloomWideTex, vUV).rgb;
  fragColor = vec4(scene + glow * _Intensity, 1.0);
}
#endif
