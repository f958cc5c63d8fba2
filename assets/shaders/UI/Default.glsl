// 2D triangles in pixels (Graphics::DrawTriangles2D): vertex colour times _MainTex times _Color.
#pragma property _Color 1 1 1 1
#ifdef VERTEX
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec2 aUV;
in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#endif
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
