// The lit surface for meshes: the base colour (_BaseColor, per instance) times _Texture, lit by
// the scene's directional light and ambient, plus the emission (_GlowColor, per instance).
// Drawn opaque, alpha carries the glow mask that Bloom spreads: how strongly it emits.
#include "Include/InstancedMesh"
#ifdef VERTEX
in vec3 aNormal;
out vec3 vNormal;
void main() {
  vNormal = mat3(iModel) * aNormal;
  PlaceInstance();
}
#endif
#ifdef FRAGMENT
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbientColor;
in vec3 vNormal;
void main() {
  vec4 albedo = vColor * texture(_Texture, vUV);
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = albedo.rgb * (uAmbientColor.rgb + uLightColor.rgb * diffuse) + vEmission;
  fragColor = vec4(lit, GlowAlpha(albedo.a));
}
#endif
