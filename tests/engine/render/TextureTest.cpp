/*
 * Checks textures from file to screen: PNG writing and reading, the errors for bad input, and 2D
 * drawing read back pixel by pixel. The four-colour image from Corners is used throughout, since a
 * flip or swap of its rows or columns moves a colour to the wrong corner. The drawing test
 * installs an after-frame callback, runs one frame, then examines the shot that the callback
 * filled.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GlFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Four pixels: red top left, green top right, blue bottom left, white bottom right.
Pixmap Corners() {
  // Row 0 is the top of the picture, so y grows downwards here, unlike the screen coordinates in
  // the drawing test.
  Pixmap image(2, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(1, 0, {0, 255, 0, 255});
  image.Set(0, 1, {0, 0, 255, 255});
  image.Set(1, 1, {255, 255, 255, 255});
  return image;
}

std::string TempPath(const char* name) {
  // The process id keeps test processes running at the same time from writing each other's files.
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name))
      .string();
}

TEST(TextureTest, PngRoundTripKeepsEveryPixel) {
  std::string path = TempPath("corners.png");
  std::string error;
  ASSERT_TRUE(WritePng(Corners(), path, error)) << error;
  auto texture = Texture::Load(path);
  // Removed before the assertion, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->image().pixels, Corners().pixels);
}

TEST(TextureTest, BadFilesAreNamedInTheError) {
  LogCapture log;
  log::SetStderrEnabled(false);
  EXPECT_EQ(Texture::Load("/no/such/dir/sprite.png"), nullptr);
  std::string path = TempPath("not-a.png");
  std::string error;
  { std::ofstream(path) << "this is not a picture"; }
  EXPECT_EQ(Texture::Load(path), nullptr);
  std::filesystem::remove(path);
  // WritePng hands its reason back in the string, while the failed loads are looked for in the
  // log.
  EXPECT_FALSE(WritePng(Corners(), "/no/such/dir/out.png", error));
  // 4 x 4 pixels of 4 bytes need 64 bytes and 8 are given.
  EXPECT_EQ(Texture::FromPixels(4, 4, std::vector<uint8_t>(8)), nullptr);
  log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("\"/no/such/dir/sprite.png\""));
  EXPECT_TRUE(log.Contains("cannot read the image \"" + path + "\""));
  EXPECT_NE(error.find("\"/no/such/dir/out.png\""), std::string::npos) << error;
  EXPECT_TRUE(log.Contains("texture of 4 x 4 needs 64 bytes"));
}

using TextureGlTest = testing::GlTest;

// The UI's path: a texture made in memory, drawn as two 2D triangles in pixels.
TEST_F(TextureGlTest, TrianglesIn2DShowTheTextureTheRightWayUp) {
  Scene scene;
  auto texture = std::make_shared<Texture>(Corners(), TextureFilter::Nearest);
  Pixmap shot;
  // The callback draws over the finished frame and reads it back at once. It captures by
  // reference, so the texture and the shot must outlive the run.
  runner->SetAfterFrame([&](long) {
    const Rgba8 white{};
    // Screen y grows upwards and v = 1 is the image's top row. The quad spans x 20 to 120 and y 40
    // to 140, so each texel covers 50 x 50 pixels: (40, 120) lies in the left column and upper
    // row, which is red. Nearest filtering keeps the colours exact.
    StreamVertex v[4] = {{{20, 40, 0}, {0, 0}, white},
                         {{120, 40, 0}, {1, 0}, white},
                         {{120, 140, 0}, {1, 1}, white},
                         {{20, 140, 0}, {0, 1}, white}};
    uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    Draw2DOptions options;
    options.texture = texture.get();
    Graphics::DrawTriangles2D(v, indices, options);
    Graphics::ReadPixels(nullptr, shot);
  });
  runner->Run(scene, 1);
  EXPECT_EQ(PixelAt(shot, {40, 120}), (Rgba8{255, 0, 0, 255}));   // top left
  EXPECT_EQ(PixelAt(shot, {100, 120}), (Rgba8{0, 255, 0, 255}));  // top right
  EXPECT_EQ(PixelAt(shot, {40, 60}), (Rgba8{0, 0, 255, 255}));    // bottom left
  EXPECT_EQ(PixelAt(shot, {100, 60}), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(shot, {10, 10}), (Rgba8{0, 0, 0, 255}));  // nothing drawn there

  // Clipped to a rectangle: only its part of the quad is drawn.
  runner->SetAfterFrame([&](long) {
    // No texture is set, so the vertex colour shows. The point (70, 25) is inside this triangle,
    // as 70/180 + 25/320 is about 0.47 and below 1; it stays black purely because of the 50 x 50
    // clip.
    StreamVertex v[3] = {{{0, 0, 0}, {0, 0}, {255, 128, 0, 255}},
                         {{180, 0, 0}, {0, 0}, {255, 128, 0, 255}},
                         {{0, 320, 0}, {0, 0}, {255, 128, 0, 255}}};
    Draw2DOptions options;
    options.clip = RectInt{0, 0, 50, 50};
    // With no indices the three vertices form one triangle in the order given.
    Graphics::DrawTriangles2D(v, {}, options);
    Graphics::ReadPixels(nullptr, shot);
  });
  runner->Run(scene, 1);
  EXPECT_EQ(PixelAt(shot, {25, 25}), (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(PixelAt(shot, {70, 25}), (Rgba8{0, 0, 0, 255}));

  // New pixels reach the screen on the next draw.
  texture->SetPixels(Pixmap(2, 2, {10, 200, 30, 255}));
  runner->SetAfterFrame([&](long) {
    // Every corner samples the texture's centre, where four texels meet; the new image has a
    // single colour, so it does not matter which is picked.
    StreamVertex v[3] = {{{0, 0, 0}, {0.5f, 0.5f}, {}},
                         {{180, 0, 0}, {0.5f, 0.5f}, {}},
                         {{0, 320, 0}, {0.5f, 0.5f}, {}}};
    Draw2DOptions options;
    // The same texture object was drawn with its old pixels in the first run, so a stale copy
    // would show here.
    options.texture = texture.get();
    Graphics::DrawTriangles2D(v, {}, options);
    Graphics::ReadPixels(nullptr, shot);
  });
  runner->Run(scene, 1);
  EXPECT_EQ(PixelAt(shot, {25, 25}), (Rgba8{10, 200, 30, 255}));
}

}  // namespace
}  // namespace engine
