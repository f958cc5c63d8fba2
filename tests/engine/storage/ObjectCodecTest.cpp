/*
 * Checks the text form of stored objects, Base64 around cereal's binary data, and the masked
 * integers and booleans kept in memory. Values are encoded and decoded back, then damaged texts
 * are fed in to see that each failure is named by its own message.
 */
#include <gtest/gtest.h>

#include <cereal/types/map.hpp>

#include "engine/storage/ObjectCodec.h"
#include "engine/storage/SecureValue.h"

namespace engine {
namespace {

struct Record {
  int id = 0;
  std::string name;
  std::vector<float> values;
  // cereal uses this one template for writing and reading, so the order of the fields is the
  // stored layout.
  template <class Archive>
  void serialize(Archive& ar) {
    ar(id, name, values);
  }
  bool operator==(const Record&) const = default;
};

TEST(Base64Test, StandardAlphabetWithPaddingOnly) {
  EXPECT_EQ(ToBase64(""), "");
  EXPECT_EQ(ToBase64("f"), "Zg==");
  EXPECT_EQ(ToBase64("fo"), "Zm8=");
  EXPECT_EQ(ToBase64("foo"), "Zm9v");
  // These two bytes yield both "+" and "/", the characters in which the URL-safe alphabet differs.
  EXPECT_EQ(ToBase64("\xfb\xff"), "+/8=");
  std::string out;
  EXPECT_TRUE(FromBase64("+/8=", out));
  EXPECT_EQ(out, "\xfb\xff");
  // Missing or short padding, a foreign character, the URL-safe alphabet, data after the padding
  // and a leading space. A refusal also empties out, which still held the bytes decoded before.
  for (const char* bad : {"Zg", "Zg=", "Zm9v!", "-_8=", "Zg==Zg==x", " Zg=="}) {
    EXPECT_FALSE(FromBase64(bad, out)) << bad;
    EXPECT_TRUE(out.empty());
  }
}

TEST(ObjectCodecTest, RoundTripsAnyCerealType) {
  Record r{7, "seven", {1.5f, -2.0f}};
  EXPECT_EQ(DecodeObject<Record>(EncodeObject(r)), r);
  std::map<std::string, int> m{{"a", 1}, {"b", 2}};
  EXPECT_EQ((DecodeObject<std::map<std::string, int>>(EncodeObject(m))), m);
  EXPECT_EQ(DecodeObject<std::string>(EncodeObject(std::string())), "");
}

TEST(ObjectCodecTest, FailuresSayWhatFailed) {
  struct Case {
    std::string text;
    const char* message;
  };
  // A one-letter name and no values keep the tail of the bytes easy to count from the end.
  std::string record = EncodeObject(Record{1, "x", {}});
  std::string bytes;
  FromBase64(record, bytes);
  std::string huge = bytes;
  // The top byte of the name's length (8 bytes, then "x", then the values' 8-byte length)
  // claims far more than is left.
  huge[huge.size() - 8 - 1 - 1] = '\x7f';
  std::vector<Case> cases = {
      {"not base64!", "not standard Base64"},
      {ToBase64(bytes.substr(0, bytes.size() - 3)), "ends early"},
      {ToBase64(huge), "exceeds"},
      {ToBase64(bytes + "xx"), "left over"},
      {ToBase64("just some bytes"), "not a stored object"},
  };
  for (const Case& c : cases) {
    try {
      DecodeObject<Record>(c.text);
      // Reached only when decoding did not throw.
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const ObjectCodecError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Intact data of another type raises its own error, apart from the damage cases above.
  EXPECT_THROW(DecodeObject<std::string>(record), ObjectTypeError);
}

TEST(SecureValueTest, BehavesAsAPlainValueButIsMaskedInMemory) {
  SecureInt level = 41;
  ++level;
  level += 1;
  int plain = level;
  EXPECT_EQ(plain, 43);
  SecureInt copy = level;
  EXPECT_EQ(copy, 43);
  SecureBool on = true;
  EXPECT_TRUE(on);
  on = false;
  EXPECT_FALSE(on);
  // The plain value does not sit in the object's bytes (the mask is random and never 0).
  SecureInt probe = 123456789;
  int raw[2];
  // Keeps the memcpy below within both objects: it stops compiling if SecureInt is no longer two
  // ints in size.
  static_assert(sizeof probe == sizeof raw);
  std::memcpy(raw, &probe, sizeof raw);
  EXPECT_NE(raw[1], 123456789);
  EXPECT_NE(raw[0], 123456789);
}

}  // namespace
}  // namespace engine
