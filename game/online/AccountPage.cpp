#include "game/online/AccountPage.h"

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/editor/MyLevelsPage.h"
#include "game/online/KeyPad.h"
#include "game/online/OnlineService.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/UIManager.h"

namespace game::online {

AccountPage* AccountPage::instance(const engine::Scene& scene) {
  return engine::PerScene<AccountPage>::Get(&scene);
}

OnlineService& AccountPage::online() { return scene().System<OnlineService>(); }

namespace {

void PageFade(const engine::Handle<AccountPage>& page, std::function<void()> action) {
  if (UIManager* ui = page ? UIManager::instance(page->scene()) : nullptr) {
    ui->GuardedFade(std::move(action));
  }
}

}  // namespace

void AccountPage::OnCreate() {
  engine::PerScene<AccountPage>::Set(scene(), this);
  engine::SceneObject* self = &object();
  txt_server.Reset(self->FindAt<engine::Text>("txt_server"));
  txt_name.Reset(self->FindAt<engine::Text>("txt_name"));
  txt_code.Reset(self->FindAt<engine::Text>("txt_code"));
  txt_message.Reset(self->FindAt<engine::Text>("txt_message"));
  if (engine::SceneObject* pad = self->FindChild("keypad")) keypad.Reset(pad->Find<KeyPad>());
  engine::Handle<AccountPage> me(this);
  auto connect = [self](const std::string& name, std::function<void()> action) {
    if (auto* b = self->FindAt<engine::Button>(name)) b->onClick.Connect(std::move(action));
  };
  connect("btn_pasteServer", [me] {
    if (me) me->PasteServer();
  });
  connect("btn_offline", [me] {
    if (!me) return;
    me->online().SetServer("");
    me->Say("offline: nothing is sent until a server is set");
    me->Fill();
  });
  connect("btn_rename", [me] {
    if (!me || !me->keypad) return;
    me->keypad->Open("your display name", 24, [me](std::string name) {
      if (me) me->Rename(name);
    });
  });
  connect("btn_link", [me] {
    if (me) me->MakeLinkCode();
  });
  connect("btn_enterCode", [me] {
    if (!me || !me->keypad) return;
    me->keypad->Open("the code shown on your other device", 8, [me](std::string code) {
      if (me) me->Link(code);
    });
  });
  connect("btn_sync", [me] {
    if (me) me->SyncNow();
  });
  connect("btn_back", [me] {
    PageFade(me, [me] {
      if (UIManager* ui = me ? UIManager::instance(me->scene()) : nullptr) ui->ShowSettings();
    });
  });
  if (engine::SceneObject* ui = object().parent()) {
    if (auto* b = ui->FindAt<engine::Button>("SettingsCanvas/btn_online")) {
      b->object().SetActive(online().available());
      b->onClick.Connect([me] {
        PageFade(me, [me] {
          if (me) me->Show();
        });
      });
    }
  }
}

void AccountPage::Say(const std::string& text, bool fault) {
  message_ = text;
  if (!txt_message) return;
  txt_message->SetText(WrapWords(text, 44));
  txt_message->SetColor(fault ? palette::kRed : palette::kText);
}

void AccountPage::Show() {
  linkCode_.clear();
  if (keypad) keypad->Close();
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeMenu(eMenuState::account);
  Say(online().enabled() ? online().status() : "offline: PASTE ADDRESS sets a server");
  Fill();
}

void AccountPage::Fill() {
  std::string server = online().server();
  if (txt_server) txt_server->SetText(server.empty() ? "server: none (offline)" : server);
  const auto& account = online().account();
  if (txt_name) {
    txt_name->SetText(account              ? account->name
                      : online().enabled() ? "(made when you go online)"
                                           : "-");
  }
  if (txt_code) txt_code->SetText(linkCode_);
}

void AccountPage::PasteServer() {
  std::string text = scene().System<engine::Clipboard>().Text();
  if (std::string error = online().SetServer(text); !error.empty()) {
    Say("the clipboard holds no server address: " + error, true);
    return;
  }
  Say("server set; your progress is merged when it answers");
  Fill();
}

void AccountPage::Rename(const std::string& name) {
  engine::Handle<AccountPage> me(this);
  online().Call("PUT", "/v1/me/name", {{"name", name}}, true, [me](const Answer& a) {
    if (!me) return;
    if (!a.ok()) return me->Say(a.message, true);
    if (auto account = me->online().account()) {
      account->name = a.body.value("name", account->name);
      me->online().SetAccount(*account);
    }
    me->Say("name changed");
    me->Fill();
  });
}

void AccountPage::MakeLinkCode() {
  engine::Handle<AccountPage> me(this);
  online().Call("POST", "/v1/me/link-code", nlohmann::json::object(), true, [me](const Answer& a) {
    if (!me) return;
    if (!a.ok()) return me->Say(a.message, true);
    me->linkCode_ = a.body.value("code", std::string());
    me->Say("type this code on your other device within 10 minutes (ENTER CODE)");
    me->Fill();
  });
}

void AccountPage::Link(const std::string& code) {
  engine::Handle<AccountPage> me(this);
  online().Call("POST", "/v1/link", {{"code", code}}, false, [me](const Answer& a) {
    if (!me) return;
    if (!a.ok()) {
      return me->Say(a.code == "not_found"        ? "no such code: check it on the other device"
                     : a.code == "link_code_used" ? "that code was used or is too old: make another"
                                                  : a.message,
                     true);
    }
    Account linked{a.body.value("id", std::string()), a.body.value("secret", std::string()),
                   a.body.value("name", std::string())};
    if (linked.id.empty() || linked.secret.empty())
      return me->Say("the server's answer is incomplete", true);
    if (std::string error = me->online().SetAccount(linked); !error.empty()) {
      return me->Say("the account could not be kept: " + error, true);
    }
    me->Say("linked as " + linked.name + "; merging progress ...");
    me->Fill();
    me->SyncNow();
  });
}

void AccountPage::SyncNow() {
  engine::Handle<AccountPage> me(this);
  online().Sync([me](const std::string& error) {
    if (!me) return;
    if (!error.empty()) return me->Say("not merged: " + error, true);
    me->Say("progress merged with every device of this account");
    me->Fill();
  });
}

}  // namespace game::online
