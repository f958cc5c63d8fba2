// The vertex stage of every full-screen pass: one triangle that covers the target, with vUV
// running 0..1 across it. Drawn without vertex buffers (gl_VertexID 0, 1, 2).
#ifdef VERTEX
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
