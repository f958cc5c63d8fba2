// The fragment stage of effect geometry (trails, particles): vertex colour times _MainTex
// times _TintColor.
#pragma property _TintColor 1 1 1 1
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * _TintColor * texture(_MainTex, vUV);
}
#endif
