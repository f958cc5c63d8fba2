// The lookup of the player's language: plural rules, compiled catalogues (the build's and
// damaged ones), placeholders, the language from the locale, the browser and the settings, and
// texts set again when the language changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/lang/Language.h"
#include "game/lang/MessageCatalogue.h"
#include "game/lang/PlayersLanguage.h"
#include "game/lang/PluralRule.h"

namespace game {
namespace {

// A catalogue that cannot be opened comes back as an empty vector, since a failed stream is at its
// end from the start; the callers notice it by the parse or a size check.
std::vector<uint8_t> ReadCatalogue(const std::string& code) {
  std::ifstream in(std::string(FLIGHTLINE_ASSET_DIR) + "/lang/" + code + ".mo", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PluralRuleTest, EachLanguagesRulePicksItsForms) {
  struct Case {
    const char* header;
    std::vector<std::pair<unsigned long, int>> counts;  // count, form
  };
  // In the third rule 12 ends in 2, but 12%100 is 12, neither below 10 nor at least 20, so it
  // takes form 2; 22 passes both tests and takes form 1.
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {11, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {101, 2}}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);",
       {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {5, 2}, {111, 2}}},
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
  };
  for (const Case& c : cases) {
    PluralRule rule;
    std::string error;
    ASSERT_TRUE(rule.Parse(c.header, error)) << c.header << ": " << error;
    for (auto [n, form] : c.counts) EXPECT_EQ(rule.FormOf(n), form) << c.header << " n=" << n;
  }
}

TEST(PluralRuleTest, AFaultyRuleIsRefusedAndEnglishKept) {
  // A hundred nested parentheses around n are well formed, so this header can be refused only for
  // its depth or size, not for its grammar.
  const std::string deep =
      "nplurals=2; plural=" + std::string(100, '(') + "n" + std::string(100, ')') + ";";
  // Valid arithmetic too, 301 terms joined by plus signs, to be turned down for its size.
  std::string longRule = "nplurals=2; plural=n";
  for (int i = 0; i < 300; ++i) longRule += "+n";
  for (const std::string& header :
       {std::string("nplurals=2; plural=(n != 1;"), std::string("nplurals=x; plural=n;"),
        std::string("nplurals=2; plural=n ? 1;"), std::string("nplurals=2; plural=n $ 2;"), deep,
        longRule}) {
    // A fresh rule for each header: after the refused Parse it must still answer as English does,
    // form 0 for one and form 1 for three.
    PluralRule rule;
    std::string error;
    EXPECT_FALSE(rule.Parse(header, error)) << header;
    EXPECT_NE(error.find("Plural-Forms"), std::string::npos) << error;
    EXPECT_EQ(rule.FormOf(1), 0);
    EXPECT_EQ(rule.FormOf(3), 1);
  }
  // A form beyond the count is the last one.
  PluralRule rule;
  std::string error;
  // The expression yields 9 for n=9, yet with two forms the highest index is 1, so a caller
  // indexing the translated forms stays in range.
  ASSERT_TRUE(rule.Parse("nplurals=2; plural=n;", error));
  EXPECT_EQ(rule.FormOf(9), 1);
}

TEST(MessageCatalogueTest, ReadsTheBuildsCatalogues) {
  std::string error;
  std::optional<MessageCatalogue> ru = MessageCatalogue::Parse(ReadCatalogue("ru"), error);
  ASSERT_TRUE(ru) << error;
  ASSERT_NE(ru->Find("START"), nullptr);
  EXPECT_EQ(*ru->Find("START"), "СТАРТ");
  EXPECT_EQ(ru->Find("no such text"), nullptr);
  EXPECT_EQ(ru->plural().forms(), 3);
  // The English singular is the key for all three counts; the catalogue's own rule picks the form,
  // here 0 for 1, 1 for 3 and 2 for 5.
  EXPECT_EQ(*ru->FindPlural("{0} try", 1), "{0} попытка");
  EXPECT_EQ(*ru->FindPlural("{0} try", 3), "{0} попытки");
  EXPECT_EQ(*ru->FindPlural("{0} try", 5), "{0} попыток");
}

TEST(MessageCatalogueTest, RefusesWhatIsNoWholeCatalogue) {
  std::vector<uint8_t> good = ReadCatalogue("de");
  // Guards the edits below, which index and slice the bytes and would run past an empty vector.
  // More than 64 bytes also leaves at least 32 in the half, enough for the 28-byte header of a .mo
  // file.
  ASSERT_GT(good.size(), 64u);
  std::vector<uint8_t> badMagic = good;
  badMagic[0] ^= 0xFF;
  // The header survives this cut, but part of what its offsets lead to now lies beyond the end.
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> header(good.begin(), good.begin() + 12);
  // The first string is a fragment looked for in the error. Empty input is reported as a bad
  // magic, while twelve bytes with the right magic are reported as cut short.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"magic", badMagic}, {"outside the file", cut}, {"cut short", header}, {"magic", {}}};
  for (const auto& [why, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(MessageCatalogue::Parse(bytes, error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

TEST(LanguageTest, PlaceholdersAreFilledWhereverTheTranslationPutsThem) {
  EXPECT_EQ(FillPlaceholders("level {0}", {"5"}), "level 5");
  EXPECT_EQ(FillPlaceholders("{1} übrig, Level {0}", {"5", "40%"}), "40% übrig, Level 5");
  EXPECT_EQ(FillPlaceholders("#{0} and {0}", {"3"}), "#3 and 3");
  // What is no placeholder of the call stays as written.
  EXPECT_EQ(FillPlaceholders("{2} {x} {} {0", {"a"}), "{2} {x} {} {0");
}

TEST(LanguageTest, TheLanguageComesFromTheLocaleTheBrowserOrEnglish) {
  // Encoding and modifier are dropped, and Portuguese of either region leads to pt_BR. C and POSIX
  // mean English, whereas a language the game lacks gives an empty code, so a caller can go on
  // looking.
  const std::pair<const char*, const char*> tags[] = {
      {"de_DE.UTF-8", "de"}, {"pt-BR", "pt_BR"},   {"pt_PT", "pt_BR"},
      {"RU", "ru"},          {"tr_TR@euro", "tr"}, {"C.UTF-8", "en"},
      {"POSIX", "en"},       {"ja_JP", ""},        {"", ""},
  };
  for (auto [tag, code] : tags) EXPECT_EQ(MatchLanguage(tag), code) << tag;
  EXPECT_EQ(FirstSpoken("ja-JP:fr-CA:de"), "fr");
  EXPECT_EQ(FirstSpoken("ja:zh"), "");

  struct Env {
    std::map<std::string, std::string> vars;
    const char* want;
  };
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. LANGUAGE is a list that goes before LANG,
  // and when nothing matches the answer is English, not an empty code.
  const Env envs[] = {
      {{{"LANG", "pl_PL.UTF-8"}}, "pl"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, "it"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "it_IT"}}, "es"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:ru:fr"}}, "ru"},
      // LANGUAGE counts only outside the C locale.
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ru"}}, "en"},
      {{{"LANG", "ja_JP.UTF-8"}}, "en"},
      {{}, "en"},
  };
  // Static, so the lambda reads it without a capture and can still convert to a plain function
  // pointer.
  static const std::map<std::string, std::string>* current = nullptr;
  for (const Env& e : envs) {
    current = &e.vars;
    std::string got = LanguageFromEnvironment([](const char* name) -> const char* {
      auto it = current->find(name);
      return it == current->end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, e.want);
  }
}

class LanguageSceneTest : public ::testing::Test {
 protected:
  LanguageSceneTest() { scene.System<engine::Assets>().SetRoot(FLIGHTLINE_ASSET_DIR); }
  engine::Scene scene;
  // Must be declared after scene, which its initialiser uses. The constructor's body sets the
  // asset root once both exist and before a test calls Use.
  Language& lang = scene.System<Language>();
  engine::Text* NewText() { return engine::CreateText(scene, "t", nullptr, "", 20.0f); }
};

TEST_F(LanguageSceneTest, ShownTextsFollowTheLanguageUntilSetOtherwise) {
  engine::Text* caption = NewText();
  engine::Text* tries = NewText();
  engine::Text* other = NewText();
  lang.Show(*caption, Tr("level {0}"), {"7"});
  // The 3 given to TrN picks the plural form; the "3" in the list only fills the placeholder.
  lang.Show(*tries, TrN("{0} try", "{0} tries", 3), {"3"});
  lang.Show(*other, Tr("START"));
  EXPECT_EQ(caption->text(), "level 7");
  EXPECT_EQ(tries->text(), "3 tries");
  // Text set past Show ends the link: the next Use leaves it alone and ShownOn gives null.
  other->SetText("set by hand");

  ASSERT_TRUE(lang.Use("pl"));
  EXPECT_EQ(caption->text(), "poziom 7");
  EXPECT_EQ(tries->text(), "3 próby");
  EXPECT_EQ(other->text(), "set by hand");
  EXPECT_FALSE(lang.ShownOn(*other));
  ASSERT_TRUE(lang.ShownOn(*caption));
  EXPECT_EQ(lang.ShownOn(*caption)->english, "level {0}");
  EXPECT_TRUE(lang.ShownOn(*caption)->translated);
  // A text the catalogue lacks shows its English and says so.
  lang.Show(*other, "not a marked text");
  EXPECT_EQ(other->text(), "not a marked text");
  EXPECT_FALSE(lang.ShownOn(*other)->translated);

  ASSERT_TRUE(lang.Use("en"));
  EXPECT_EQ(caption->text(), "level 7");
  EXPECT_EQ(lang.Say(TrN("{0} try", "{0} tries", 1), {"1"}), "1 try");
}

TEST_F(LanguageSceneTest, AnUnknownOrMissingLanguageLeavesTheOneInUse) {
  ASSERT_TRUE(lang.Use("de"));
  EXPECT_FALSE(lang.Use("xx"));
  EXPECT_EQ(lang.code(), "de");
  // With no catalogue to read, a known language fails too, and the German already loaded has to
  // stay usable.
  scene.System<engine::Assets>().SetRoot("/nonexistent-assets");
  EXPECT_FALSE(lang.Use("fr"));
  EXPECT_EQ(lang.code(), "de");
  EXPECT_EQ(lang.Say("START"), "START");  // German's START is START
  // This text differs in German, so it proves what START cannot.
  EXPECT_EQ(lang.Say("LEVELS"), "LEVEL");
}

TEST_F(LanguageSceneTest, TheChoiceInTheSettingsWinsOverTheSystems) {
  UsePlayersLanguage(scene, "ru");
  EXPECT_EQ(lang.code(), "ru");
  ChooseLanguage(scene, "tr");
  EXPECT_EQ(lang.code(), "tr");
  EXPECT_EQ(scene.System<engine::Storage>().settings().GetString(kLanguageKey), "tr");
  // The stored "tr" now outranks the "ru" passed as the system's language, which applied above
  // only while nothing was stored.
  UsePlayersLanguage(scene, "ru");
  EXPECT_EQ(lang.code(), "tr");
  // A stored choice the game does not speak gives way to the system's.
  scene.System<engine::Storage>().settings().SetString(kLanguageKey, "xx");
  UsePlayersLanguage(scene, "it");
  EXPECT_EQ(lang.code(), "it");
  UsePlayersLanguage(scene, "");
  EXPECT_EQ(lang.code(), "en");
}

}  // namespace
}  // namespace game
