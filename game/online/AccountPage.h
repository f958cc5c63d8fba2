#pragma once
// ONLINE in the settings: the server's address (PASTE ADDRESS takes it from the clipboard,
// OFFLINE forgets it), the account's display name (RENAME), LINK A DEVICE, which shows a short
// code to type on the other device, ENTER CODE, which joins this device to the account of a
// code shown elsewhere, and SYNC, which merges the progress both ways now. One component on
// "AccountCanvas".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/online/Said.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game::online {

class KeyPad;
class OnlineService;

class AccountPage : public engine::Cloneable<AccountPage> {
 public:
  static AccountPage* instance(const engine::Scene& scene);

  engine::Handle<engine::Text> txt_server, txt_name, txt_code, txt_message;
  engine::Handle<KeyPad> keypad;

  void OnCreate() override;
  void Show();
  void PasteServer();
  void Rename(const std::string& name);
  void MakeLinkCode();
  void Link(const std::string& code);
  void SyncNow();

  const std::string& linkCode() const { return linkCode_; }
  const std::string& message() const { return message_; }  // in English
  void Say(const Said& said, bool fault = false);

 private:
  OnlineService& online();
  void Fill();

  std::string linkCode_;
  std::string message_;
};

}  // namespace game::online
