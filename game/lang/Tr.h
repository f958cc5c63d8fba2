#pragma once
// Marks the game's English texts for translation where they are written. Tr and TrN only mark:
// xgettext finds them (tools/lang/update-po.sh writes po/flightline.pot), and the text is looked
// up in the player's language where it is shown (Language::Show, Language::Say; the screens'
// captions and buttons do it themselves). Numbers go into placeholders, {0}, {1}..., which a
// translation may move:
//
//   kit.FrameButton("btn_start", screen, Tr("START"), ...);
//   lang.Show(*txt_level, Tr("level {0}"), {std::to_string(n)});
//   lang.Show(*tag, TrN("{0} try", "{0} tries", tries), {std::to_string(tries)});
namespace game {

constexpr const char* Tr(const char* english) { return english; }

// An English text with a singular and a plural form; the count picks the form of the language.
struct PluralText {
  const char* one = "";
  const char* many = "";
  long count = 0;
};
constexpr PluralText TrN(const char* one, const char* many, long count) {
  return {one, many, count};
}

}  // namespace game
