// Bloom, blur: a 9-tap Gaussian along _Direction (in texels), as five bilinear taps.
#include "Include/FullScreenVertex"
#ifdef FRAGMENT
uniform sampler2D _Texture;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Direction;
in vec2 vUV;
out vec4 fragColor;
void main() {
  vec2 step = _Direction.xy * _MainTex_TexelSize.xy;
  vec3 c = texture(_Texture, vUV).rgb * 0.2270270270;
  c += texture(_Texture, vUV + step * 1.3846153846).rgb * 0.3162162162;
  c += texture(_Texture, vUV - step * 1.3846153846).rgb * 0.3162162162;
  c += texture(_Texture, vUV + step * 3.2307692308).rgb * 0.0702702703;
  c += texture(_Texture, vUV - step * 3.2307692308).rgb * 0.0702702703;
  fragColor = vec4(c, 1.0);
}
#endif
