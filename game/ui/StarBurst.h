#pragma once
// The result screen's star effect: a burst of sparks from the middle of its rect that fly out,
// slow down, spin and fade, followed by a short trickle of slower ones. Drawn on the canvas
// like any widget, so it shows and hides with its screen.
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawable.h"

namespace game {

class StarBurst : public engine::Cloneable<StarBurst, engine::UiDrawable> {
 public:
  engine::Sprite spark;  // one particle; a white square when empty
  int burstCount = 36;   // sparks thrown at once by Play
  float trickleSeconds = 1.2f;
  float tricklePerSecond = 18.0f;

  // Starts a new burst (sparks still flying stay).
  void Play();
  // Removes every spark and stops the trickle.
  void Clear();
  bool isPlaying() const { return trickleLeft_ > 0.0f || !sparks_.empty(); }
  int particleCount() const { return static_cast<int>(sparks_.size()); }

  void OnCreate() override;
  void OnFrame() override;
  const std::shared_ptr<engine::Texture>& mainTexture() const override;

 protected:
  void BuildQuads(engine::UiVertexList& out, const engine::Rect& rect) override;

 private:
  struct Spark {
    engine::Vec2 position{0.0f};  // from the rect's centre
    engine::Vec2 velocity{0.0f};
    float size = 20.0f;
    float angle = 0.0f;
    float spin = 0.0f;
    float age = 0.0f;
    float life = 1.0f;
    engine::Color color;
  };
  void Emit(float speedMin, float speedMax);

  std::vector<Spark> sparks_;
  float trickleLeft_ = 0.0f;
  float trickleDebt_ = 0.0f;
};

}  // namespace game
