// 2D triangles in pixels (Graphics::DrawTriangles2D): vertex colour times _MainTex times _Color.
#pragma property _Color 1 1 1 1
#include "Include/StreamVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * _Color * texture(_MainTex, vUV);
}
#endif
