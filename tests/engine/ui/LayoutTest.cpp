#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

struct LayoutCase {
  const char* what;
  int windowW, windowH;
  Vec2 anchorLow, anchorHigh, pivot, extraSize, position;
  Vec2 expectMin, expectMax;  // canvas units, origin at the window's centre
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// The reference canvas is 720 x 1280. A taller-scaled window (1440 x 2560) scales it by 2; a
// wider one (1080 x 1280) keeps the scale and widens the canvas to 1080 units.
// clang-format off
const LayoutCase kCases[] = {
  // what                            window      anchorLow     anchorHigh     pivot         size         position   min           max
  {"centre",                         720, 1280,  {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100},  {0, 0},    {-100, -50},  {100, 50}},
  {"centre, scaled",                 1440, 2560, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100},  {0, 0},    {-100, -50},  {100, 50}},
  {"pivot at the corner",            720, 1280,  {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},       {100, 100},  {0, 0},    {0, 0},       {100, 100}},
  {"top left",                       720, 1280,  {0, 1},       {0, 1},       {0, 1},       {200, 100},  {20, -30}, {-340, 510},  {-140, 610}},
  {"top left, wide",                 1080, 1280, {0, 1},       {0, 1},       {0, 1},       {200, 100},  {20, -30}, {-520, 510},  {-320, 610}},
  {"bottom right",                   720, 1280,  {1, 0},       {1, 0},       {1, 0},       {100, 50},   {-10, 10}, {250, -630},  {350, -580}},
  {"bottom right, scaled",           1440, 2560, {1, 0},       {1, 0},       {1, 0},       {100, 50},   {-10, 10}, {250, -630},  {350, -580}},
  {"stretched with margins",         720, 1280,  {0, 0},       {1, 1},       {0.5f, 0.5f}, {-40, -40},  {0, 0},    {-340, -620}, {340, 620}},
  {"stretched with margins, wide",   1080, 1280, {0, 0},       {1, 1},       {0.5f, 0.5f}, {-40, -40},  {0, 0},    {-520, -620}, {520, 620}},
  {"top band, pivot off centre",     1080, 1280, {0, 1},       {1, 1},       {0.25f, 1},   {-100, 200}, {10, 0},   {-505, 440},  {475, 640}},
};
// clang-format on

TEST_P(LayoutTest, AnchorsAndPivotPlaceTheRect) {
  const LayoutCase& c = GetParam();
  SetWindow(c.windowW, c.windowH);
  UiRect* rt = CreateRect(scene, "box", &canvas->object());
  rt->SetAnchorLow(c.anchorLow);
  rt->SetAnchorHigh(c.anchorHigh);
  rt->SetPivot(c.pivot);
  rt->SetExtraSize(c.extraSize);
  rt->SetOffset(c.position);
  Frame();
  auto corners = rt->GetCanvasCorners();
  EXPECT_NEAR(corners[0].x, c.expectMin.x, 1e-3f) << c.what;
  EXPECT_NEAR(corners[0].y, c.expectMin.y, 1e-3f) << c.what;
  EXPECT_NEAR(corners[2].x, c.expectMax.x, 1e-3f) << c.what;
  EXPECT_NEAR(corners[2].y, c.expectMax.y, 1e-3f) << c.what;
  // On the screen the canvas is scaled by the window.
  float scale = std::min(c.windowW / 720.0f, c.windowH / 1280.0f);
  Vec2 screenMin = canvas->CanvasToScreen(corners[0]);
  EXPECT_NEAR(screenMin.x, (c.expectMin.x + c.windowW / scale / 2) * scale, 1e-2f) << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::ValuesIn(kCases), CaseName);

// A panel stretched across the top, with a badge at its right end and a label placed through
// the Transform; both follow the panel when the window widens.
TEST_F(LayoutTest, NestedRectsFollowTheirParentAcrossWindowSizes) {
  UiRect* panel = CreateRect(scene, "panel", &canvas->object());
  panel->SetAnchorLow({0, 1});
  panel->SetAnchorHigh({1, 1});
  panel->SetPivot({0.5f, 1});
  panel->SetExtraSize({-20, 100});  // 10 units in from each side, 100 tall
  UiRect* badge = CreateRect(scene, "badge", &panel->object());
  badge->Place({1, 0.5f}, {1, 0.5f}, {40, 40}, {-5, 0});
  UiRect* label = CreateRect(scene, "label", &panel->object());
  label->Place({0, 0.5f}, {0, 0.5f}, {200, 50});
  // Written the way scene code moves objects: pivot relative to the parent's pivot (the
  // panel's top centre).
  label->transform().SetLocalPosition({-300.0f, -50.0f, 0.0f});

  struct Expect {
    int w, h;
    Vec2 badgeMax, labelMin;
  };
  for (Expect e :
       {Expect{720, 1280, {345, 610}, {-300, 565}}, Expect{1080, 1280, {525, 610}, {-480, 565}}}) {
    SetWindow(e.w, e.h);
    Frame();
    EXPECT_NEAR(badge->GetCanvasCorners()[2].x, e.badgeMax.x, 1e-3f) << e.w;
    EXPECT_NEAR(badge->GetCanvasCorners()[2].y, e.badgeMax.y, 1e-3f) << e.w;
    EXPECT_NEAR(label->GetCanvasCorners()[0].x, e.labelMin.x, 1e-3f) << e.w;
    EXPECT_NEAR(label->GetCanvasCorners()[0].y, e.labelMin.y, 1e-3f) << e.w;
  }
  // The label's position was adopted relative to its anchors (the panel's left edge).
  EXPECT_NEAR(label->offset().x, 50.0f, 1e-3f);
}

// rect() keeps what it finds up the tree, and the rect it made, while nothing it comes from
// changed: an input of a rect above, the canvas's size, and every way of changing the tree's
// shape: a reparenting, a rect added to or removed from a plain object in
// between, a canvas added above (a nested canvas is laid out as a rect), a destroyed parent.
TEST_F(LayoutTest, RectFollowsEveryChangeOfTheTreeAbove) {
  UiRect* panel = CreateRect(scene, "panel", &canvas->object());
  panel->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
  SceneObject* plain = scene.CreateObject("plain", &panel->object());
  UiRect* box = CreateRect(scene, "box", plain);
  box->Stretch(Vec4(10.0f));
  Frame();
  auto width = [&] { return box->rect().size().x; };
  EXPECT_FLOAT_EQ(width(), 180.0f) << "through the plain object, the panel's";
  panel->SetExtraSize({300, 100});
  EXPECT_FLOAT_EQ(width(), 280.0f) << "the panel's size, two levels up";
  panel->Stretch(Vec4(10.0f));
  EXPECT_FLOAT_EQ(width(), 680.0f) << "the panel stretched over the canvas";
  canvas->referenceResolution = {1440, 2560};
  EXPECT_FLOAT_EQ(width(), 1400.0f) << "the canvas's own size";
  canvas->referenceResolution = {720, 1280};
  panel->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});

  UiRect* middle = plain->Add<UiRect>();
  middle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60});
  EXPECT_FLOAT_EQ(width(), 40.0f) << "a rect added in between";
  scene.Destroy(middle);
  Frame();
  EXPECT_FLOAT_EQ(width(), 180.0f) << "that rect removed";

  box->object().Reparent(&canvas->object(), false);
  EXPECT_FLOAT_EQ(width(), 700.0f) << "moved under the canvas";
  EXPECT_EQ(box->rootCanvas(), canvas);

  box->object().Reparent(&panel->object(), false);
  panel->object().Add<Canvas>();
  EXPECT_FLOAT_EQ(width(), 180.0f) << "a nested canvas above";
  EXPECT_EQ(box->rootCanvas(), canvas);

  box->object().Reparent(plain, false);
  Handle<UiRect> kept(box);
  scene.Destroy(&panel->object());
  Frame();
  EXPECT_FALSE(kept) << "gone with its parent";
  UiRect* orphan = CreateRect(scene, "orphan", nullptr);
  orphan->Stretch(Vec4(10.0f));
  EXPECT_FLOAT_EQ(orphan->rect().size().x, -20.0f) << "outside any canvas: an empty parent";
  EXPECT_EQ(orphan->rootCanvas(), nullptr);
}

// A layout is skipped while nothing that feeds it changed, so every way of writing an input
// must count as a change, and the rect laid out after it must be the one a new rect with the
// same inputs gets. Writing a value that is already there changes nothing.
TEST_F(LayoutTest, EveryWayOfWritingAnInputIsLaidOutAgain) {
  struct Case {
    const char* what;
    std::function<void(UiRect&)> write;
  };
  const Case cases[] = {
      {"Place",
       [](UiRect& r) {
         r.Place({0, 1}, {0, 1}, {80, 40}, {5, -5});
       }},
      {"Stretch",
       [](UiRect& r) {
         r.Stretch({1, 2, 3, 4});
       }},
      {"SetAnchors",
       [](UiRect& r) {
         r.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
       }},
      {"SetAnchorLow",
       [](UiRect& r) {
         r.SetAnchorLow({0, 0});
       }},
      {"SetAnchorHigh",
       [](UiRect& r) {
         r.SetAnchorHigh({1, 1});
       }},
      {"SetPivot",
       [](UiRect& r) {
         r.SetPivot({0, 0});
       }},
      {"SetExtraSize",
       [](UiRect& r) {
         r.SetExtraSize({30, 70});
       }},
      {"SetOffset",
       [](UiRect& r) {
         r.SetOffset({-12, 9});
       }},
  };
  UiRect* panel = CreateRect(scene, "panel", &canvas->object());
  panel->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
  for (const Case& c : cases) {
    UiRect* box = CreateRect(scene, "box", &panel->object());
    Frame();
    const unsigned long before = box->version();
    c.write(*box);
    EXPECT_NE(box->version(), before) << c.what;
    const unsigned long written = box->version();
    c.write(*box);
    EXPECT_EQ(box->version(), written) << c.what << ", the same values again";
    Frame();
    UiRect* fresh = CreateRect(scene, "fresh", &panel->object());
    c.write(*fresh);
    Frame();
    EXPECT_EQ(box->GetCanvasCorners(), fresh->GetCanvasCorners()) << c.what;
    EXPECT_EQ(box->transform().localPosition(), fresh->transform().localPosition()) << c.what;
    scene.Destroy(&box->object());
    scene.Destroy(&fresh->object());
    Frame();
  }

  // The parent's rect and the Transform are inputs too.
  UiRect* box = CreateRect(scene, "box", &panel->object());
  box->Place({1, 1}, {1, 1}, {20, 20});
  Frame();
  panel->SetExtraSize({300, 100});
  Frame();
  EXPECT_FLOAT_EQ(box->GetCanvasCorners()[2].x, 150.0f) << "the parent grew";
  box->transform().SetLocalPosition({140.0f, 50.0f, 0.0f});
  Frame();
  EXPECT_FLOAT_EQ(box->offset().x, -10.0f) << "a position set on the Transform is adopted";
  EXPECT_FLOAT_EQ(box->transform().localPosition().x, 140.0f);
}

}  // namespace
}  // namespace engine
