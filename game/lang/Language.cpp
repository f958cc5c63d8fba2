/*
 * Translates interface strings and keeps the texts on screen in step with the chosen language.
 * Show and ShowAsWritten record in bindings_ what a text was asked to say, and Use replays those
 * records after a switch. The English string is both the lookup key and the fallback when no
 * translation is found.
 */
#include "game/lang/Language.h"

#include <fstream>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Use accepts only the codes listed here. Each code but English also names a catalogue file, so
// pt_BR loads lang/pt_BR.mo.
constexpr LanguageName kLanguages[] = {
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
    {"pt_BR", "Português (Brasil)"},
    {"it", "Italiano"},
    {"pl", "Polski"},
    {"ru", "Русский"},
    {"tr", "Türkçe"},
};

}  // namespace

std::span<const LanguageName> Languages() { return kLanguages; }

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      // Allows one or two characters between the braces, so {0} and {12} can match while {} and
      // {123} are copied as they stand.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') digits = false;
          // A non-digit makes index meaningless, but digits is then false and keeps it from being
          // used.
          index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          // The loop's own step then passes the closing brace. The inserted argument is not
          // scanned again, so braces inside it stay literal.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

bool Language::Use(const std::string& code) {
  bool known = false;
  for (const LanguageName& l : kLanguages) known = known || code == l.code;
  if (!known) {
    engine::log::Warning("no language \"{}\"; the game speaks {}", code, code_);
    return false;
  }
  // Filled in a local first, so a failed load returns with the current language, catalogue and
  // texts untouched. For English it stays empty, and Say then falls back to its source strings.
  std::optional<MessageCatalogue> catalogue;
  if (code != kEnglish) {
    std::filesystem::path path = scene_.System<engine::Assets>().root() / "lang" / (code + ".mo");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    if (!in.is_open()) {
      error = "is missing or cannot be opened";
    } else if (in.bad()) {
      error = "cannot be read";
    } else if (bytes.empty()) {
      error = "is empty";
    }
    if (error.empty()) catalogue = MessageCatalogue::Parse(bytes, error);
    if (!catalogue) {
      engine::log::Error("{}: {}; the game speaks {}", path.string(), error, code_);
      return false;
    }
  }
  code_ = code;
  catalogue_ = std::move(catalogue);
  for (auto it = bindings_.begin(); it != bindings_.end();) {
    Binding& b = it->second;
    // Gone, or set some other way since: no longer the language's to set.
    if (!b.text || b.text->text() != b.shown) {
      // erase returns the next entry, so this branch must not advance the iterator as well.
      it = bindings_.erase(it);
      continue;
    }
    b.shown = SayBinding(b);
    b.text->SetText(b.shown);
    ++it;
  }
  return true;
}

std::string Language::Say(std::string_view english, const std::vector<std::string>& args) const {
  const std::string* found = catalogue_ ? catalogue_->Find(english) : nullptr;
  return FillPlaceholders(found ? std::string_view(*found) : english, args);
}

std::string Language::Say(const PluralText& text, const std::vector<std::string>& args) const {
  // The form goes by the number's size, so -1 is treated like 1.
  unsigned long n = text.count < 0 ? static_cast<unsigned long>(-text.count)
                                   : static_cast<unsigned long>(text.count);
  const std::string* found = catalogue_ ? catalogue_->FindPlural(text.one, n) : nullptr;
  // The fallback follows the English rule: 1 takes the singular, 0 and 2 the plural.
  std::string_view english = n == 1 ? text.one : text.many;
  return FillPlaceholders(found ? std::string_view(*found) : english, args);
}

std::string Language::SayBinding(const Binding& b) const {
  // Neither looked up nor filled, so braces in the value stay visible.
  if (b.asWritten) return b.one;
  // An empty many marks a binding that has no plural.
  if (b.many.empty()) return Say(b.one, b.args);
  return Say(PluralText{b.one.c_str(), b.many.c_str(), b.count}, b.args);
}

void Language::Bind(engine::Text& text, Binding binding) {
  binding.text.Reset(&text);
  binding.shown = SayBinding(binding);
  text.SetText(binding.shown);
  // Keyed by address, so showing something new on a text replaces its earlier binding.
  bindings_[&text] = std::move(binding);
}

void Language::Show(engine::Text& text, std::string_view english, std::vector<std::string> args) {
  Bind(text, Binding{{}, std::string(english), {}, 0, std::move(args), {}, false});
}

void Language::Show(engine::Text& text, const PluralText& plural, std::vector<std::string> args) {
  Bind(text, Binding{{}, plural.one, plural.many, plural.count, std::move(args), {}, false});
}

void Language::ShowAsWritten(engine::Text& text, std::string value) {
  Bind(text, Binding{{}, std::move(value), {}, 0, {}, {}, true});
}

std::optional<Language::Shown> Language::ShownOn(const engine::Text& text) const {
  auto it = bindings_.find(&text);
  // A new text can sit at a destroyed one's address, so the handle must agree too. A text changed
  // by other code since no longer counts as shown by the language.
  if (it == bindings_.end() || it->second.text.Get() != &text || text.text() != it->second.shown)
    return std::nullopt;
  const Binding& b = it->second;
  bool translated =
      b.asWritten || code_ == kEnglish || (catalogue_ && catalogue_->Find(b.one) != nullptr);
  return Shown{b.one, translated};
}

}  // namespace game
