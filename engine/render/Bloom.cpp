#include "engine/render/Bloom.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

bool Bloom::Ready() {
  if (!tried_) {
    tried_ = true;
    auto make = [](const char* name) -> std::shared_ptr<Material> {
      std::shared_ptr<Shader> s = ShaderLibrary::Get(name);
      return s ? std::make_shared<Material>(s) : nullptr;
    };
    prefilter_ = make("Screen/BloomPrefilter");
    blur_ = make("Screen/BloomBlur");
    composite_ = make("Screen/BloomComposite");
  }
  return prefilter_ && blur_ && composite_;
}

void Bloom::ApplyImageEffect(RenderTarget& source, RenderTarget* destination) {
  if (!Ready()) {
    Graphics::DrawFullScreen(source, destination);
    return;
  }
  const int w = source.width(), h = source.height();
  auto half = Graphics::GetTemporary(w / 2, h / 2);
  auto halfBlur = Graphics::GetTemporary(w / 2, h / 2);
  auto quarter = Graphics::GetTemporary(w / 4, h / 4);
  auto quarterBlur = Graphics::GetTemporary(w / 4, h / 4);

  // The null device only counts the draws: the same draws to the same targets, without the
  // uniforms no one reads there.
  const bool uniforms = !Graphics::Device().isNull();

  // The near halo: what glows at half size, blurred across as it is taken, then down.
  if (uniforms) {
    prefilter_->SetFloat("_Threshold", threshold);
    prefilter_->SetVector("_Direction", {spread, 0, 0, 0});
  }
  Graphics::DrawFullScreen(source, halfBlur.get(), prefilter_.get());
  if (uniforms) blur_->SetVector("_Direction", {0, spread, 0, 0});
  Graphics::DrawFullScreen(*halfBlur, half.get(), blur_.get());
  // The wide halo: the near one blurred across as it is halved again (the direction in texels
  // of the half-size image, so twice the spread), then down.
  if (uniforms) blur_->SetVector("_Direction", {2.0f * spread, 0, 0, 0});
  Graphics::DrawFullScreen(*half, quarterBlur.get(), blur_.get());
  if (uniforms) blur_->SetVector("_Direction", {0, spread, 0, 0});
  Graphics::DrawFullScreen(*quarterBlur, quarter.get(), blur_.get());

  if (uniforms) {
    composite_->SetFloat("_Intensity", intensity);
    composite_->SetTexture("_BloomTex", half);
    composite_->SetTexture("_BloomWideTex", quarter);
  }
  Graphics::DrawFullScreen(source, destination, composite_.get());
  if (uniforms) {
    composite_->SetTexture("_BloomTex", nullptr);
    composite_->SetTexture("_BloomWideTex", nullptr);
  }

  for (const auto* t : {&half, &halfBlur, &quarter, &quarterBlur}) Graphics::ReleaseTemporary(*t);
}

}  // namespace engine
