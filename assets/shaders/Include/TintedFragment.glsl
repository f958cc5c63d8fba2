// The fragment stage of effect geometry (trails, particles): vertex colour times _Texture
// times _ParticleTint.
#pragma property _ParticleTint 1 1 1 1
#ifdef FRAGMENT
uniform sampler2D _Texture;
uniform vec4 _ParticleTint;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * _ParticleTint * texture(_Texture, vUV);
}
#endif
