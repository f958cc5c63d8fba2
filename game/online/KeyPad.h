#pragma once
// Typing on a touch screen without the system's keyboard: a panel of letter and digit keys
// ("key_A" ... "key_9", "key_space", "key_del", "key_ok", "key_cancel") over a line showing
// what was typed. Open shows it for one entry (a level's short id, a link code, a name); OK
// hands the text to the caller, CANCEL closes it. One component on a screen's "keypad".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/online/Said.h"

namespace engine {
class Text;
}

namespace game::online {

class KeyPad : public engine::Cloneable<KeyPad> {
 public:
  static constexpr const char* kKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

  engine::Handle<engine::Text> txt_entry, txt_prompt;

  void OnCreate() override;
  void Open(const Said& prompt, size_t maxLength, std::function<void(std::string)> done);
  void Close();
  bool open() const;
  const std::string& text() const { return text_; }

 private:
  void Type(char c);
  void Show();

  std::string text_;
  size_t maxLength_ = 24;
  std::function<void(std::string)> done_;
};

}  // namespace game::online
