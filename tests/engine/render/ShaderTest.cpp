/*
 * Loads shaders by name from a folder of GLSL files, or straight from source text, and checks both
 * what is returned and what is logged. The tests on the GL fixture compile real stages; the plain
 * ones look at lookup, includes and property defaults. A failure shows as a null shader plus a log
 * line naming it, so each failing case captures the log and turns stderr off around the calls that
 * are meant to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GlFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A library root on disk. A shader's name is its path below the root without ".glsl", and Custom
// is made up front because an ofstream does not create directories.
class ShaderFolder : public testing_support::TempDir {
 public:
  ShaderFolder() { fs::create_directories(path() / "Custom"); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(path() / (name + ".glsl")) << text;
  }
};

const char* kGood = R"(#ifdef VERTEX
in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() { fragColor = _BaseColor; }
#endif
)";

// Line 7 misses its semicolon.
const char* kBroken = R"(#ifdef VERTEX
in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0) }
#endif
)";

using ShaderGlTest = testing::GlTest;

TEST_F(ShaderGlTest, SyntaxErrorNamesTheShaderAndTheGameGoesOn) {
  ShaderFolder folder;
  folder.Write("Custom/Broken Glow", kBroken);
  folder.Write("Custom/Good", kGood);
  ShaderLibrary library(folder.path().string());
  LogCapture log;
  log::SetStderrEnabled(false);
  EXPECT_EQ(library.Find("Custom/Broken Glow"), nullptr);
  log::SetStderrEnabled(true);
  // An ASSERT, since the lines below index the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(line.find("shader \"Custom/Broken Glow\""), std::string::npos) << line;
  EXPECT_NE(line.find("fragment"), std::string::npos) << line;
  // The driver's own log follows, with the file's line number.
  EXPECT_NE(line.find("7"), std::string::npos) << line;
  // Asked again, it is not compiled or reported again.
  EXPECT_EQ(library.Find("Custom/Broken Glow"), nullptr);
  // Still one line after two lookups: the failure is remembered, not just the success.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(library.Find("Custom/Good"), nullptr);

  // A renderer whose material has no shader draws nothing, and the frame goes on.
  Scene scene;
  testing::TopDownCamera(scene);
  auto* r = scene.CreateObject("cube")->Add<MeshDraw>();
  r->mesh = Mesh::Cube();
  // Find returns null here, so this material holds no shader while the one below holds a working
  // one.
  r->material = std::make_shared<Material>(library.Find("Custom/Broken Glow"));
  auto* ok = scene.CreateObject("other")->Add<MeshDraw>();
  ok->mesh = Mesh::Cube();
  ok->material = std::make_shared<Material>(library.Find("Custom/Good"));
  RenderFrames(scene, 2);
  // Two cubes are in the scene but one draw is counted, so the cube without a shader is skipped
  // without stopping the other.
  EXPECT_EQ(scene.System<RenderSystem>().lastFrame().drawCalls, 1);
}

TEST_F(ShaderGlTest, FromSourceCompilesAtOnce) {
  LogCapture log;
  log::SetStderrEnabled(false);
  // The null comes back from the call itself; no frame has to run or draw first.
  EXPECT_EQ(Shader::FromSource("Inline/Broken", kBroken), nullptr);
  log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("shader \"Inline/Broken\""));
  EXPECT_NE(Shader::FromSource("Inline/Good", kGood), nullptr);
}

TEST_F(ShaderGlTest, TheEngineShadersAllCompile) {
  ShaderLibrary& library = ShaderLibrary::Default();
  LogCapture log;
  std::vector<std::string> names = library.Names();
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (name.rfind("Include/", 0) == 0) continue;  // pieces, not whole shaders
    EXPECT_NE(library.Find(name), nullptr) << name;
  }
  // The streamed text is evaluated only when the check fails, so indexing the first line is fine
  // with an empty log.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

TEST(ShaderTest, MissingNameAndIncludeAreReportedByName) {
  ShaderFolder folder;
  folder.Write("Custom/Uses Missing", "#include \"Include/Nope\"\n");
  ShaderLibrary library(folder.path().string());
  LogCapture log;
  log::SetStderrEnabled(false);
  EXPECT_EQ(library.Find("No Such Shader"), nullptr);
  // A name that climbs out of the root gets the same "not found" as a missing one.
  EXPECT_EQ(library.Find("../../etc/passwd"), nullptr);
  EXPECT_EQ(library.Find("Custom/Uses Missing"), nullptr);
  log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("shader \"No Such Shader\" not found"));
  EXPECT_TRUE(log.Contains("shader \"../../etc/passwd\" not found"));
  EXPECT_TRUE(
      log.Contains("shader \"Custom/Uses Missing\", line 1: cannot include \"Include/Nope\""));
}

TEST(ShaderTest, PropertyDefaultsComeFromPragmaLines) {
  Shader s("Defaults", "#pragma property _ParticleTint 1 0.5 0.25 1\n#pragma property _Speed 3\n");
  EXPECT_EQ(s.DefaultFor("_ParticleTint"), Vec4(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(s.DefaultFor("_Speed"), Vec4(3, 0, 0, 0));
  EXPECT_EQ(s.DefaultFor("_Other"), Vec4(0.0f));
}

}  // namespace
}  // namespace engine
