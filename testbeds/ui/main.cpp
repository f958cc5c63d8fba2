// ui_testbed: a canvas with a button, texts, a slider and a scroll list, drawn by the engine's
// UI in a real window. With --screenshot it plays a short scripted touch sequence (a drag on
// the list, a held button), writes the last frame as a PNG and exits.
//   ui_testbed [--frames N] [--screenshot out.png]
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

struct Icons {
  Sprite panel, star, lock, ring, knob;
};

// Every shape is painted white, so that one sprite can serve in several colours: each widget
// brings its own, as the star does in the list and on the button.
Icons MakeIcons(UiSystem& ui) {
  Icons i;
  i.panel = ui.CreateSprite(
      64, 64,
      [](ShapePainter& p) {
        // The corners reach 1 + 20 = 21 pixels in, inside the border of 24, so a sliced panel
        // keeps them round at any size.
        p.FillRoundedRect({1, 1}, {63, 63}, 20, Color::White());
      },
      Vec4(24));
  i.star = ui.CreateSprite(64, 64, [](ShapePainter& p) {
    p.FillPolygon(ShapePainter::StarPoints({32, 31}, 30, 12, 5), Color::White());
  });
  i.lock = ui.CreateSprite(64, 64, [](ShapePainter& p) {
    p.Arc({32, 38}, 13, 0, 180, 6, Color::White());
    // The two legs stand at 32 ± 13, under the ends of the arc, and run down to 30, into the body
    // whose top is at 34, so no gap shows.
    p.Stroke({{19, 38}, {19, 30}}, 6, Color::White());
    p.Stroke({{45, 38}, {45, 30}}, 6, Color::White());
    p.FillRoundedRect({10, 4}, {54, 34}, 6, Color::White());
    // From here on shapes cut holes instead of painting, which makes the keyhole. The mode stays
    // on, so the body has to be painted before this line.
    p.mode = ShapePainter::Mode::Erase;
    p.FillCircle({32, 22}, 5, Color::White());
    p.Stroke({{32, 20}, {32, 11}}, 4, Color::White());
  });
  i.ring = ui.CreateSprite(64, 64, [](ShapePainter& p) {
    p.Ring({32, 32}, 26, 6, Color::White());
    p.FillCircle({32, 32}, 9, Color::White());
  });
  i.knob = ui.CreateSprite(48, 48, [](ShapePainter& p) {
    p.FillCircle({24, 24}, 22, Color::White());
  });
  return i;
}

// Builds the test canvas; returns the objects the script presses.
struct Testbed {
  // Plain pointers to components of the scene that Build was given, so they are of use only while
  // that scene lives.
  Button* play = nullptr;
  ScrollView* list = nullptr;
  Slider* slider = nullptr;
};

// Lays the widgets out from the top edge downwards and the list from the bottom edge up. The
// offsets are worked out by hand: the button starts at -200 and is 120 high, so it ends at -320,
// and the click count starts at -335. Changing one height means moving what follows.
Testbed Build(Scene& scene) {
  UiSystem& ui = scene.System<UiSystem>();
  Icons icons = MakeIcons(ui);
  Canvas* canvas = CreateCanvas(scene, "TestCanvas");
  SceneObject* root = &canvas->object();
  Testbed tb;

  Image* back = CreateImage(scene, "background", root, Color::Hex(0x101828));
  back->uiRect()->Stretch();
  // The background covers the whole canvas and is only decoration, so it should not catch presses.
  back->takesPointer = false;

  Text* title = CreateText(scene, "txt_title", root, "Flightline UI", 64, TextAnchor::UpperCenter);
  title->uiRect()->Place({0.5f, 1}, {0.5f, 1}, {700, 90}, {0, -40});
  title->SetColor(Color::Hex(0x7fe7ff));
  Text* hint = CreateText(scene, "txt_hint", root, "drag the list, press the button", 28,
                          TextAnchor::UpperCenter);
  hint->uiRect()->Place({0.5f, 1}, {0.5f, 1}, {700, 40}, {0, -125});
  hint->SetColor(Color::Hex(0x8899aa));

  tb.play = CreateButton(scene, "btn_start", root, "PLAY", icons.panel, Color::Hex(0x2f80ed));
  tb.play->object().Find<UiRect>()->Place({0.5f, 1}, {0.5f, 1}, {380, 120}, {0, -200});
  Text* label = tb.play->object().FindChild("Text")->Find<Text>();
  label->SetFontSize(52);
  Image* star =
      CreateImage(scene, "img_star", &tb.play->object(), Color::Hex(0xffd23f), icons.star);
  star->uiRect()->Place({0, 0.5f}, {0, 0.5f}, {64, 64}, {28, 0});
  // The star lies on top of the button and would otherwise catch presses meant for it.
  star->takesPointer = false;
  int clicks = 0;
  Text* count = CreateText(scene, "txt_clicks", root, "clicks: 0", 30, TextAnchor::UpperCenter);
  count->uiRect()->Place({0.5f, 1}, {0.5f, 1}, {400, 40}, {0, -335});
  // The handler outlives Build, so it keeps its own copy of clicks and counts in that; a reference
  // to the local would dangle. mutable is what lets it change the copy.
  tb.play->onClick.Connect(
      [count, clicks]() mutable { count->SetText("clicks: " + std::to_string(++clicks)); });

  Text* value = CreateText(scene, "txt_timeAmount", root, "65%", 34, TextAnchor::MiddleRight);
  value->uiRect()->Place({0.5f, 1}, {0.5f, 1}, {560, 40}, {0, -395});
  Text* caption = CreateText(scene, "txt_time", root, "time", 34, TextAnchor::MiddleLeft);
  // The same rectangle as the percentage: one text is aligned left and the other right, so they
  // share a line.
  caption->uiRect()->Place({0.5f, 1}, {0.5f, 1}, {560, 40}, {0, -395});
  tb.slider =
      CreateSlider(scene, "slider_timeAmount", root, Color::Hex(0x2a3448), Color::Hex(0x27ae60));
  tb.slider->object().Find<UiRect>()->Place({0.5f, 1}, {0.5f, 1}, {560, 36}, {0, -450});
  for (const char* part : {"Background", "Fill Area/Fill"}) {
    Image* img = tb.slider->object().FindChild(part)->Find<Image>();
    img->SetSprite(icons.panel);
    img->SetType(Image::Type::Sliced);
    // The panel's borders of 24 shrink to 16.8, so two of them, 33.6, fit into the slider's height
    // of 36; at full size they would need 48.
    img->SetBorderScale(0.7f);
  }
  Image* knob = CreateImage(scene, "Handle", tb.slider->object().FindChild("Fill Area"),
                            Color::White(), icons.knob);
  knob->uiRect()->SetExtraSize({48, 48});
  knob->takesPointer = false;
  tb.slider->handleRect.Reset(knob->uiRect());
  tb.slider->onChange.Connect([value](float v) {
    // Adding 0.5 before the cast rounds to the nearest whole number: 0.656 becomes 66.1 and shows
    // as 66%.
    value->SetText(std::to_string(static_cast<int>(v * 100.0f + 0.5f)) + "%");
  });
  // The same value as the text's first "65%", so the two agree whether or not setting it calls the
  // handler.
  tb.slider->SetValue(0.65f);

  tb.list = CreateScrollView(scene, "scroll_list", root, Color::Hex(0x18233a));
  tb.list->object().Find<Image>()->SetSprite(icons.panel);
  tb.list->object().Find<Image>()->SetType(Image::Type::Sliced);
  tb.list->object().Find<UiRect>()->Place({0.5f, 0}, {0.5f, 0}, {640, 700}, {0, 60});
  tb.list->viewport->Stretch({10, 10, 10, 10});
  const int rows = 24;
  // Rows are 100 apart and start 10 down, so 24 rows need 2410. The last one ends at 10 + 2300 +
  // 88 = 2398, which leaves 12 below it, the same as the gap between rows.
  tb.list->content->SetExtraSize({0, rows * 100.0f + 10});
  for (int i = 0; i < rows; ++i) {
    // The first nine stages look open, with a star and bright text, and the rest locked, so both
    // looks appear in the list.
    bool open = i < 9;
    Button* entry = CreateButton(scene, "btn_select", &tb.list->content->object(),
                                 "stage " + std::to_string(i + 1), icons.panel,
                                 open ? Color::Hex(0x34495e) : Color::Hex(0x222b38));
    entry->object().Find<UiRect>()->Place({0.5f, 1}, {0.5f, 1}, {580, 88},
                                          {0, -10.0f - 100.0f * i});
    Text* t = entry->object().FindChild("Text")->Find<Text>();
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->uiRect()->Stretch({30, 0, 0, 0});
    t->SetColor(open ? Color::White() : Color::Hex(0x6c7a89));
    Image* mark = CreateImage(scene, open ? "img_starClear" : "btn_lock", &entry->object(),
                              open ? Color::Hex(0xffd23f) : Color::Hex(0x6c7a89),
                              open ? icons.star : icons.lock);
    mark->uiRect()->Place({1, 0.5f}, {1, 0.5f}, {56, 56}, {-24, 0});
    mark->takesPointer = false;
    // Puts a ring on stages 3, 6, 9 and so on. The mark takes up 24 to 80 units from the right
    // edge, so the ring at 96 stands clear of it.
    if (i % 3 == 2) {
      Image* ring =
          CreateImage(scene, "img_ring", &entry->object(), Color::Hex(0x7fe7ff), icons.ring);
      ring->uiRect()->Place({1, 0.5f}, {1, 0.5f}, {44, 44}, {-96, 0});
      ring->takesPointer = false;
    }
  }
  return tb;
}

// Accepts only text that is wholly a number of 0 or more. out may be changed even on false, which
// does no harm in main as it then exits.
bool ParseLong(const std::string& s, long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Stays negative unless --frames is given; a screenshot run replaces it with 90, since its
  // script and its capture count back from the last frame.
  long frames = -1;
  std::string shot;
  for (size_t i = 0; i < args.size(); ++i) {
    // If the value is absent or is no number, the whole condition fails and control drops through
    // to the usage message.
    if (args[i] == "--frames" && i + 1 < args.size() && ParseLong(args[i + 1], frames)) {
      ++i;
    } else if (args[i] == "--screenshot" && i + 1 < args.size()) {
      shot = args[++i];
    } else {
      std::fprintf(stderr, "usage: ui_testbed [--frames N] [--screenshot out.png]\n");
      return 2;
    }
  }
  Scene scene;
  WindowedRunner runner;
  if (!runner.Open("Flightline UI testbed")) {
    log::Error("{}", runner.error());
    return 77;  // no display here: the smoke test counts as skipped
  }
  Testbed tb = Build(scene);
  // Set by the after-frame callback through a reference, so it has to outlive Run.
  bool written = false;
  if (!shot.empty()) {
    if (frames < 0) frames = 90;
    // The last frame, read after the UI overlay is drawn and before it is shown.
    runner.SetAfterFrame([&](long frame) {
      if (frame != frames - 1) return;
      std::string error;
      written = Graphics::SaveScreenshot(shot, error);
      if (!written) log::Error("screenshot: {}", error);
    });
  }
  Input& input = scene.System<Input>();
  // The script's points are in canvas units and converted when each event is queued, so they need
  // not know the window's size in pixels.
  auto canvasPoint = [&](Vec2 p) { return scene.FindComponent<Canvas>()->CanvasToScreen(p); };
  // The script: drag the list up by 230 units, let it settle, then hold the button down.
  auto script = [&](long frame) {
    // Without --screenshot nothing is scripted and the window answers to the user alone.
    if (shot.empty()) return true;
    Vec2 listAt{0, -250};
    if (frame == 10) input.QueuePointerDown(canvasPoint(listAt));
    // Frames 11 to 20 move 23 units each, 230 in all. The pointer then rests until frame 30 and is
    // released where it stopped, so the release adds no movement.
    if (frame > 10 && frame <= 20) {
      input.QueuePointerMove(canvasPoint(listAt + Vec2(0, 23.0f * (frame - 10))));
    }
    if (frame == 30) input.QueuePointerUp(canvasPoint(listAt + Vec2(0, 230)));
    // The button is not released again, so the last frame shows it held: in a run of 90 frames it
    // is pressed at 85 and captured at 89. A run needs at least 36 frames for this press to come
    // after the list's release at 30.
    if (frame == frames - 5) input.QueuePointerDown(canvasPoint({0, 380}));
    return true;
  };
  runner.Run(scene, frames, script);
  if (!shot.empty()) {
    // Also reached with written still false when the run ended before its last frame, for example
    // with --frames 0.
    if (!written) return 1;
    std::printf("wrote %s (list at %.0f, slider %.2f)\n", shot.c_str(),
                tb.list->content->offset().y, tb.slider->value());
  }
  return 0;
}
