/*
 * Finds widgets on the canvases now shown, by name or by path end, and works out where a tap on
 * one would land. Both public searches go through ForEachShownWidget, which walks the canvases
 * from ShownCanvases, so they see the same widgets in the same order. FindTapTarget narrows the
 * matches to one, then raycasts at its centre to check that a press there reaches it. ShownButtons
 * goes the other way and derives for a button a path end that tells it from the others. Nothing is
 * kept between calls.
 */
#include "app/console/Widgets.h"

#include <algorithm>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace app::console {

namespace {

// Cuts at each slash: "level_3/btn_select" gives "level_3" and "btn_select". The text after the
// last slash is always added, even when empty, so the result has at least one part.
std::vector<std::string> SplitNames(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

// Whether the names of `o` and its ancestors end in `parts` (the last part is o's own name).
bool PathEndsIn(const engine::SceneObject* o, const std::vector<std::string>& parts) {
  // Compares from the last part backwards while climbing to the parents, so running out of
  // ancestors before parts is a mismatch. Whole names are compared: "select" does not match
  // "btn_select".
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!o || o->name() != *it) return false;
    o = o->parent();
  }
  return true;
}

// Every active widget (an object with a rect) on the shown canvases, parents first.
void ForEachShownWidget(engine::Scene& scene,
                        const std::function<void(engine::SceneObject&)>& visit) {
  std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
    // Returning here leaves out the whole subtree, since children of an inactive object are not
    // shown even if their own flag is set.
    if (!o.activeFlag()) return;
    // An object without a rect is not visited itself, but its children still are.
    if (o.Find<engine::UiRect>()) visit(o);
    for (int i = 0; i < o.childCount(); ++i) walk(*o.GetChild(i));
  };
  for (engine::Canvas* canvas : ShownCanvases(scene)) {
    engine::SceneObject& root = canvas->object();
    for (int i = 0; i < root.childCount(); ++i) walk(*root.GetChild(i));
  }
}

bool IsButton(const engine::SceneObject& o) {
  auto* b = o.Find<engine::Button>();
  return b && b->takesPart() && b->interactable();
}

std::vector<engine::SceneObject*> Matches(engine::Scene& scene, const std::string& name) {
  std::vector<std::string> parts = SplitNames(name);
  std::vector<engine::SceneObject*> found, buttons;
  ForEachShownWidget(scene, [&](engine::SceneObject& o) {
    if (!PathEndsIn(&o, parts)) return;
    found.push_back(&o);
    if (IsButton(o)) buttons.push_back(&o);
  });
  // Buttons push out other matches: if a button and its label are both called "play", only the
  // button is left. With no usable button among them, every match is returned, so plain widgets
  // can be found too.
  return buttons.empty() ? found : buttons;
}

std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.name();
  // Stops below the nearest ancestor that holds a canvas, so the canvas's own name is not part of
  // the path.
  for (const engine::SceneObject* p = o.parent(); p && !p->Find<engine::Canvas>();
       p = p->parent()) {
    path = p->name() + "/" + path;
  }
  return path;
}

}  // namespace

std::vector<engine::Canvas*> ShownCanvases(engine::Scene& scene) {
  std::vector<engine::Canvas*> shown;
  for (engine::Canvas* c : scene.FindComponents<engine::Canvas>()) {
    if (!c->isRootCanvas() || !c->takesPart()) continue;
    engine::SceneObject& o = c->object();
    bool holdsSomething = false;
    for (int i = 0; i < o.childCount() && !holdsSomething; ++i) {
      holdsSomething = o.GetChild(i)->activeFlag();
    }
    if (holdsSomething) shown.push_back(c);
  }
  // Stable, so canvases with the same sortOrder keep the order in which the scene returned them.
  std::stable_sort(shown.begin(), shown.end(), [](engine::Canvas* a, engine::Canvas* b) {
    return a->sortOrder < b->sortOrder;
  });
  return shown;
}

TapTarget FindTapTarget(engine::Scene& scene, const std::string& name) {
  TapTarget t;
  // Widgets shown since the last frame get their place now, as the next frame would give it
  // (a raycast lays the shown canvases out).
  engine::UiSystem* ui = scene.FindSystem<engine::UiSystem>();
  // The point is off the screen because only the layout is wanted; the hit is dropped. This has to
  // come before the corners are read below.
  if (ui) ui->Raycast(engine::Vec2(-1.0f));
  std::vector<engine::SceneObject*> matches = Matches(scene, name);
  if (matches.empty()) {
    t.error = "no widget \"" + name + "\" is shown";
    return t;
  }
  if (matches.size() > 1) {
    t.error = std::to_string(matches.size()) + " shown widgets are called \"" + name +
              "\" (such as " + PathOf(*matches[0]) + " and " + PathOf(*matches[1]) +
              "): give more of the path";
    return t;
  }
  engine::SceneObject* widget = matches[0];
  auto* rt = widget->Find<engine::UiRect>();
  engine::Canvas* canvas = rt->rootCanvas();
  auto corners = rt->GetCanvasCorners();
  // Corners 0 and 2 are opposite, so their midpoint is the centre: (10, 20) and (50, 80) give (30,
  // 50) on the canvas, which is then converted to screen pixels.
  t.screen = canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
  const engine::Application& app = scene.application();
  if (t.screen.x < 0 || t.screen.y < 0 || t.screen.x > app.screenWidth ||
      t.screen.y > app.screenHeight) {
    t.error = "\"" + name + "\" is shown but its centre lies off the screen";
    return t;
  }
  // The press goes to whatever is top-most there, as a finger's would.
  engine::UiRaycastHit hit;
  if (ui) hit = ui->Raycast(t.screen);
  // A hit on something inside the widget, such as a button's label, counts as a hit on the widget.
  // Without a UiSystem the hit stays empty and the error says the tap lands on "nothing".
  if (!hit.drawable || !hit.drawable->object().IsChildOf(*widget)) {
    t.error = "\"" + name + "\" is shown but a tap on its centre would land on " +
              (hit.drawable ? PathOf(hit.drawable->object()) : std::string("nothing"));
    return t;
  }
  // Set only once every check has passed, so a target with an error has a null widget even where
  // its screen point is filled in.
  t.widget = widget;
  return t;
}

std::vector<std::string> ShownButtons(engine::Scene& scene) {
  // Each button's names from its canvas down to it. Buttons win over other widgets in a tap,
  // so a path end that no other button shares names this one.
  std::vector<std::vector<std::string>> chains;
  ForEachShownWidget(scene, [&](engine::SceneObject& o) {
    if (!IsButton(o)) return;
    std::vector<std::string> chain;
    for (const engine::SceneObject* p = &o; p && !p->Find<engine::Canvas>(); p = p->parent()) {
      chain.insert(chain.begin(), p->name());
    }
    chains.push_back(std::move(chain));
  });
  auto endsIn = [](const std::vector<std::string>& chain, const std::vector<std::string>& end,
                   size_t k) {
    // The size test comes first because stepping back k names from the end of a shorter chain
    // would leave its range.
    return chain.size() >= k && std::equal(end.end() - static_cast<long>(k), end.end(),
                                           chain.end() - static_cast<long>(k));
  };
  std::vector<std::string> names;
  for (const auto& chain : chains) {
    // Tries ends of 1, 2 and more names until only one chain has that end. The chain counts
    // itself, hence the test for 1. With level_3/btn_select and level_4/btn_select, k = 1 is
    // shared by two and k = 2 by one, so both names are given. If no shorter end is unique, k
    // stops at the full length.
    size_t k = 1;
    for (; k < chain.size(); ++k) {
      size_t sharing = std::count_if(chains.begin(), chains.end(),
                                     [&](const auto& other) { return endsIn(other, chain, k); });
      if (sharing == 1) break;
    }
    std::string name;
    for (size_t i = chain.size() - k; i < chain.size(); ++i)
      name += (name.empty() ? "" : "/") + chain[i];
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace app::console
