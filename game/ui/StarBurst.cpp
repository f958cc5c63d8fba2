/*
 * Simulates and draws a burst of star particles around the centre of its rectangle. Play emits a
 * batch at once and starts a slower trickle; OnFrame then emits, moves and removes sparks, and
 * BuildQuads turns those left into quads. Each change to the list has to be followed by
 * MarkForRebuild for the picture to keep up.
 */
#include "game/ui/StarBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/ScreenSprites.h"

namespace game {

using engine::Vec2;

void StarBurst::OnCreate() {
  UiDrawable::OnCreate();
  takesPointer = false;
}

// Sparks still alive from an earlier Play stay and finish their lives; only the trickle starts
// over.
void StarBurst::Play() {
  for (int i = 0; i < burstCount; ++i) Emit(260.0f, 620.0f);
  trickleLeft_ = trickleSeconds;
  trickleDebt_ = 0.0f;
  MarkForRebuild();
}

void StarBurst::Clear() {
  sparks_.clear();
  trickleLeft_ = 0.0f;
  trickleDebt_ = 0.0f;
  MarkForRebuild();
}

void StarBurst::Emit(float speedMin, float speedMax) {
  engine::Random& rnd = scene().random();
  Spark s;
  float a = rnd.Range(0.0f, 2.0f * engine::kPi);
  s.velocity = Vec2(std::cos(a), std::sin(a)) * rnd.Range(speedMin, speedMax);
  // Starts the spark a little way out along its path: at speed 500 it begins 20 units from the
  // centre.
  s.position = s.velocity * 0.04f;
  s.size = rnd.Range(14.0f, 34.0f);
  s.angle = rnd.Range(0.0f, 360.0f);
  s.spin = rnd.Range(-240.0f, 240.0f);
  s.life = rnd.Range(0.7f, 1.5f);
  // Gold is listed twice to make it the most frequent colour. The draw below has to match the
  // number of entries.
  const engine::Color colours[] = {palette::kGold, palette::kGold, engine::Color::White(),
                                   palette::kCyan, palette::kMagenta};
  s.color = colours[rnd.Range(0, 5)];
  sparks_.push_back(s);
}

void StarBurst::OnFrame() {
  if (!isPlaying()) return;
  float dt = time().frameSeconds;
  if (trickleLeft_ > 0.0f) {
    trickleLeft_ -= dt;
    trickleDebt_ += dt * tricklePerSecond;
    // The fraction left over carries to the next frame, so the rate holds at any frame length: at
    // 30 a second and 0.016 s the debt runs 0.48, 0.96, 1.44, then one spark leaves and 0.44
    // remains.
    for (; trickleDebt_ >= 1.0f; trickleDebt_ -= 1.0f) Emit(60.0f, 220.0f);
  }
  // Air drag halves the speed about every 0.35 s.
  float keep = std::exp(-2.0f * dt);
  for (Spark& s : sparks_) {
    s.age += dt;
    s.velocity *= keep;
    s.velocity.y -= 90.0f * dt;  // a slight fall
    s.position += s.velocity * dt;
    s.angle += s.spin * dt;
  }
  std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.life; });
  // Also needed on the frame the last spark dies, or its quad would stay on the screen.
  MarkForRebuild();
}

// Has to choose the same sprite as BuildQuads, whose texture coordinates refer to this texture.
const std::shared_ptr<engine::Texture>& StarBurst::mainTexture() const {
  return spark.valid() ? spark.texture
                       : scene().System<engine::UiSystem>().atlas()->white().texture;
}

void StarBurst::BuildQuads(engine::UiVertexList& out, const engine::Rect& rect) {
  const engine::Sprite& sp =
      spark.valid() ? spark : scene().System<engine::UiSystem>().atlas()->white();
  // Both arrays run from the top left clockwise; index k pairs them, so they have to keep the same
  // order.
  const Vec2 uv[4] = {sp.Uv({0, 1}), sp.Uv({1, 1}), sp.Uv({1, 0}), sp.Uv({0, 0})};
  const Vec2 corner[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  Vec2 centre = rect.center();
  for (const Spark& s : sparks_) {
    // Stays below 1, as OnFrame removes a spark once its age reaches its life. At 0.75 the scale
    // is 0.7 and the alpha 0.5.
    float t = s.age / s.life;
    // Grows in quickly, fades over the last half of its life.
    float scale = std::min(1.0f, t * 8.0f) * (1.0f - 0.4f * t);
    float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    engine::Color c = s.color * color();
    c.a *= alpha;
    engine::Rgba8 c32 = c.ToRgba8();
    float r = s.angle * engine::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    for (int k = 0; k < 4; ++k) {
      Vec2 q = corner[k] * (s.size * scale);
      engine::UiVertex v;
      v.position =
          engine::Vec3(centre + s.position + Vec2(q.x * cs - q.y * sn, q.x * sn + q.y * cs), 0.0f);
      v.color = c32;
      v.uv0 = uv[k];
      out.push_back(v);
    }
  }
}

}  // namespace game
