/*
 * Runs the account page: buttons start an action, the action calls OnlineService, and the answer
 * comes back to a callback that reports through Say and redraws through Fill. The callbacks can
 * run after the page is gone, so they hold a Handle and test it before touching the page. Fill
 * reads the server and account afresh from the service; the page itself keeps just the link code
 * and the last message. Linking a device ends in a sync, which must come after the new account is
 * stored.
 */
#include "game/online/AccountPage.h"

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/lang/Language.h"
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

// Drops the action when the page or its UIManager is gone. The action has to test the handle
// again, since the page can go away before the fade runs it.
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
  // The callbacks below outlive this call, so they capture this handle; the raw self pointer
  // serves only the lookups made here.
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
    me->Say(Tr("offline: nothing is sent until a server is set"));
    me->Fill();
  });
  connect("btn_rename", [me] {
    if (!me || !me->keypad) return;
    me->keypad->Open(Tr("your display name"), 24, [me](std::string name) {
      if (me) me->Rename(name);
    });
  });
  connect("btn_link", [me] {
    if (me) me->MakeLinkCode();
  });
  connect("btn_enterCode", [me] {
    if (!me || !me->keypad) return;
    me->keypad->Open(Tr("the code shown on your other device"), 8, [me](std::string code) {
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
  // The button that leads here sits on a sibling canvas, so it is looked up from the parent and
  // shown only when the online service is available.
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

void AccountPage::Say(const Said& said, bool fault) {
  // Kept even when there is no text to draw on, so message() reports the last thing said either
  // way.
  message_ = said.English();
  if (!txt_message) return;
  said.ShowOn(scene().System<Language>(), *txt_message);
  txt_message->SetColor(fault ? palette::kRed : palette::kText);
}

void AccountPage::Show() {
  // A code made on an earlier visit is not shown again, and closing the keypad drops the callback
  // of an unfinished entry.
  linkCode_.clear();
  if (keypad) keypad->Close();
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeMenu(eMenuState::account);
  Say(online().enabled() ? online().status() : Said(Tr("offline: PASTE ADDRESS sets a server")));
  Fill();
}

// Redraws the three texts from the service's present state, so it has to be called after each
// change to the server, the account or linkCode_. Without an account the name line depends on
// whether a server is enabled: a note that the name comes later, or a dash.
void AccountPage::Fill() {
  Language& lang = scene().System<Language>();
  std::string server = online().server();
  if (txt_server) {
    server.empty() ? lang.Show(*txt_server, Tr("server: none (offline)"))
                   : lang.ShowAsWritten(*txt_server, server);
  }
  const auto& account = online().account();
  if (txt_name) {
    if (account) {
      lang.ShowAsWritten(*txt_name, account->name);
    } else if (online().enabled()) {
      lang.Show(*txt_name, Tr("(made when you go online)"));
    } else {
      lang.ShowAsWritten(*txt_name, "-");
    }
  }
  if (txt_code) lang.ShowAsWritten(*txt_code, linkCode_);
}

void AccountPage::PasteServer() {
  std::string text = scene().System<engine::Clipboard>().Text();
  // On a refused address the page is not redrawn, and the reason given by SetServer is put inside
  // the message.
  if (Said error = online().SetServer(text); !error.empty()) {
    Say(Said(Tr("the clipboard holds no server address: {0}"), {error}), true);
    return;
  }
  Say(Tr("server set; your progress is merged when it answers"));
  Fill();
}

void AccountPage::Rename(const std::string& name) {
  engine::Handle<AccountPage> me(this);
  online().Call("PUT", "/v1/me/name", {{"name", name}}, true, [me](const Answer& a) {
    if (!me) return;
    if (!a.ok()) return me->Say(a.message, true);
    if (auto account = me->online().account()) {
      // The name in the answer wins over the typed one, as the server may have changed it; without
      // one in the answer the old name stays.
      account->name = a.body.value("name", account->name);
      me->online().SetAccount(*account);
    }
    me->Say(Tr("name changed"));
    me->Fill();
  });
}

void AccountPage::MakeLinkCode() {
  engine::Handle<AccountPage> me(this);
  online().Call("POST", "/v1/me/link-code", nlohmann::json::object(), true, [me](const Answer& a) {
    if (!me) return;
    if (!a.ok()) return me->Say(a.message, true);
    // Lives until the next Show or the next code; Fill puts it on the page.
    me->linkCode_ = a.body.value("code", std::string());
    me->Say(Tr("type this code on your other device within 10 minutes (ENTER CODE)"));
    me->Fill();
  });
}

void AccountPage::Link(const std::string& code) {
  engine::Handle<AccountPage> me(this);
  online().Call("POST", "/v1/link", {{"code", code}}, false, [me](const Answer& a) {
    if (!me) return;
    if (!a.ok()) {
      // Two refusals the player can act on get their own wording; other failures show the message
      // that came with the answer.
      return me->Say(a.code == "not_found" ? Said(Tr("no such code: check it on the other device"))
                     : a.code == "link_code_used"
                         ? Said(Tr("that code was used or is too old: make another"))
                         : a.message,
                     true);
    }
    Account linked{a.body.value("id", std::string()), a.body.value("secret", std::string()),
                   a.body.value("name", std::string())};
    // An account is of no use without both id and secret, so the present one is left in place
    // unless both came. An empty name is let through.
    if (linked.id.empty() || linked.secret.empty())
      return me->Say(Tr("the server's answer is incomplete"), true);
    // Has to succeed before the sync below, which would otherwise merge under the account this
    // device had before.
    if (std::string error = me->online().SetAccount(linked); !error.empty()) {
      return me->Say(Said(Tr("the account could not be kept: {0}"), {error}), true);
    }
    me->Say(Said(Tr("linked as {0}; merging progress ..."), {linked.name}));
    me->Fill();
    // Comes last because its outcome replaces the "linked as" message.
    me->SyncNow();
  });
}

void AccountPage::SyncNow() {
  engine::Handle<AccountPage> me(this);
  online().Sync([me](const Said& error) {
    if (!me) return;
    if (!error.empty()) return me->Say(Said(Tr("not merged: {0}"), {error}), true);
    me->Say(Tr("progress merged with every device of this account"));
    me->Fill();
  });
}

}  // namespace game::online
