// The vertex stage of streamed geometry (StreamVertex: UI triangles, trails): the position
// through uModel (identity unless the geometry is kept in an object's local space) and
// uViewProjection, the texture coordinate and the vertex colour passed on.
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
