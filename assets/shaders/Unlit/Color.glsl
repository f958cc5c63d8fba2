// Meshes in a flat colour: _Color (per instance) times _MainTex, plus the emission. Opaque, it
// writes the glow mask to alpha like Standard; blended, alpha is the colour's.
#ifdef VERTEX
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec2 aUV;
in mat4 iModel;
in vec4 iColor;
in vec4 iEmission;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmission;
void main() {
  vUV = aUV;
  vColor = iColor;
  vEmission = iEmission.rgb;
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
#endif
#ifdef FRAGMENT
uniform int uBlendMode;
uniform sampler2D _MainTex;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(_MainTex, vUV);
  float glow = clamp(max(vEmission.r, max(vEmission.g, vEmission.b)), 0.0, 1.0);
  fragColor = vec4(c.rgb + vEmission, uBlendMode == 0 ? glow : c.a);
}
#endif
