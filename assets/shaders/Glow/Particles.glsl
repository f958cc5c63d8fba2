// Particles: one camera-facing quad per particle (centre and size per instance), vertex colour
// times _Texture times _ParticleTint. Drawn additively, so alpha also feeds the glow mask.
#ifdef VERTEX
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
in vec3 aPosition;
in vec2 aUV;
in vec4 iParticle;
in vec4 iParticleColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vec3 centre = (uModel * vec4(iParticle.xyz, 1.0)).xyz;
  vec3 corner = (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * iParticle.w;
  vUV = aUV;
  vColor = iParticleColor;
  gl_Position = uViewProjection * vec4(centre + corner, 1.0);
}
#endif
#include "Include/TintedFragment"
