// The lit surface for meshes: the base colour (_Color, per instance) times _MainTex, lit by
// the scene's directional light and ambient, plus the emission (_EmissionColor, per instance).
// Drawn opaque, alpha carries the glow mask that Bloom spreads: how strongly it emits.
#ifdef VERTEX
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in mat4 iModel;
in vec4 iColor;
in vec4 iEmission;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmission;
void main() {
  vNormal = mat3(iModel) * aNormal;
  vUV = aUV;
  vColor = iColor;
  vEmission = iEmission.rgb;
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
#endif
#ifdef FRAGMENT
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbientColor;
uniform int uBlendMode;
uniform sampler2D _MainTex;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
void main() {
  vec4 albedo = vColor * texture(_MainTex, vUV);
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = albedo.rgb * (uAmbientColor.rgb + uLightColor.rgb * diffuse) + vEmission;
  float glow = clamp(max(vEmission.r, max(vEmission.g, vEmission.b)), 0.0, 1.0);
  fragColor = vec4(lit, uBlendMode == 0 ? glow : albedo.a);
}
#endif
