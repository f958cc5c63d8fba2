// 2D triangles in pixels (Graphics::DrawTriangles2D): vertex colour times _Texture times _BaseColor.
#pragma property _BaseColor 1 1 1 1
#include "Include/StreamVertex"
#ifdef FRAGMENT
uniform sampler2D _Texture;
uniform vec4 _BaseColor;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * _BaseColor * texture(_Texture, vUV);
}
#endif
