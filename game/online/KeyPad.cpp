/*
 * Lets the player type a short text on buttons and hands it to a callback. Open sets the prompt,
 * length limit and callback, the keys edit text_, and OK or cancel closes the pad. Only OK calls
 * the callback; Close drops it.
 */
#include "game/online/KeyPad.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/lang/Language.h"

namespace game::online {

void KeyPad::OnCreate() {
  txt_entry.Reset(object().FindAt<engine::Text>("txt_entry"));
  txt_prompt.Reset(object().FindAt<engine::Text>("txt_prompt"));
  engine::Handle<KeyPad> me(this);
  auto connect = [&](const std::string& name, std::function<void()> action) {
    if (auto* b = object().FindAt<engine::Button>(name)) b->onClick.Connect(std::move(action));
  };
  // One button per character of kKeys, named after it; a key absent from the scene is skipped.
  for (const char* k = kKeys; *k; ++k) {
    char c = *k;
    connect(std::string("key_") + c, [me, c] {
      if (me) me->Type(c);
    });
  }
  connect("key_space", [me] {
    if (me) me->Type(' ');
  });
  connect("key_del", [me] {
    if (me && !me->text_.empty()) {
      me->text_.pop_back();
      me->Show();
    }
  });
  connect("key_ok", [me] {
    if (!me) return;
    // Taken out before Close, which clears done_. Calling it after Close lets the callback open
    // the pad again without it being shut at once.
    auto done = std::move(me->done_);
    std::string text = me->text_;
    me->Close();
    if (done) done(text);
  });
  connect("key_cancel", [me] {
    if (me) me->Close();
  });
  object().SetActive(false);
}

void KeyPad::Open(const Said& prompt, size_t maxLength, std::function<void(std::string)> done) {
  text_.clear();
  maxLength_ = maxLength;
  done_ = std::move(done);
  if (txt_prompt) prompt.ShowOn(scene().System<Language>(), *txt_prompt);
  object().SetActive(true);
  Show();
}

void KeyPad::Close() {
  done_ = nullptr;
  object().SetActive(false);
}

bool KeyPad::open() const { return object().activeFlag(); }

void KeyPad::Type(char c) {
  // Characters beyond the limit are ignored.
  if (text_.size() >= maxLength_) return;
  text_.push_back(c);
  Show();
}

void KeyPad::Show() {
  // The underscore marks the typing position and is not part of text_.
  if (txt_entry) scene().System<Language>().ShowAsWritten(*txt_entry, text_ + "_");
}

}  // namespace game::online
