// What the instanced mesh shaders share: the instance's model matrix, colour and emission
// (MeshInstance) and the glow mask that an opaque draw writes to alpha for Bloom.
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
// Passes the instance's values on and places the vertex.
void PlaceInstance() {
  vUV = aUV;
  vColor = iColor;
  vEmission = iEmission.rgb;
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
#endif
#ifdef FRAGMENT
uniform int uBlendMode;
uniform sampler2D _Texture;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
// Opaque: how strongly the pixel emits, which Bloom spreads; blended: the colour's `alpha`.
float GlowAlpha(float alpha) {
  float glow = clamp(max(vEmission.r, max(vEmission.g, vEmission.b)), 0.0, 1.0);
  return uBlendMode == 0 ? glow : alpha;
}
#endif
