// Streamed 3D geometry (trails, lines): vertex colour times _MainTex times _TintColor, in world
// space or through uModel for geometry kept in an object's local space.
#pragma property _TintColor 1 1 1 1
#ifdef VERTEX
uniform mat4 uViewProjection;
uniform mat4 uModel;
in vec3 aPosition;
in vec2 aUV;
in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif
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
