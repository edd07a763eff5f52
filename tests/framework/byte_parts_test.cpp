#include "framework/byte_parts.h"

#include <gtest/gtest.h>

namespace varqel::framework {
namespace {

const std::string kMarker = "m-1";
const std::string kJson = R"({"a":"\u0000m-1:0"})";

std::string header(const std::string& parts, std::size_t json_length = kJson.size()) {
  return kMarker + ";" + std::to_string(json_length) + ";" + parts;
}

TEST(BytePartStore, KeepsThePartsOfAKeyAndNamesThemAgainByKey) {
  BytePartStore store;
  const std::string font(100000, '\x7f');
  const std::string key = content_key(font);
  EXPECT_EQ(content_key("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // Sent with its key and a short part beside it: both reach the call, the keyed one is kept.
  PartsReading first = read_parts(header(std::to_string(font.size()) + ":" + key + ",3"), kJson + font + "xyz", store);
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(first.body.data, kJson);
  ASSERT_EQ(first.body.parts.size(), 2u);
  EXPECT_EQ(*first.body.part(std::string("\0m-1:0", 6)), font);
  EXPECT_EQ(*first.body.part(std::string("\0m-1:1", 6)), "xyz");
  EXPECT_EQ(first.body.part(std::string("\0m-1:2", 6)), nullptr);
  EXPECT_EQ(first.body.part("m-1:0"), nullptr);

  // Named by key alone the next time.
  PartsReading again = read_parts(header("=" + key), kJson, store);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(*again.body.parts[0], font);

  // A key the store never had is asked for, by its index.
  const std::string other = content_key("other");
  PartsReading missing = read_parts(header("3,=" + other), kJson + "xyz", store);
  EXPECT_EQ(missing.missing, std::vector<std::size_t>{1});
  EXPECT_EQ(missing_parts_json(missing.missing), R"({"missing":[1]})");
}

TEST(BytePartStore, ForgetsTheLeastRecentlyUsedPartBeyondItsLimit) {
  BytePartStore store;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i <= BytePartStore::kMaxParts; ++i) {
    const std::string bytes = "part " + std::to_string(i);
    keys.push_back(content_key(bytes));
    store.keep(keys.back(), std::make_shared<const std::string>(bytes));
    if (i == 0) continue;
    ASSERT_TRUE(store.find(keys[0]));  // the first stays in use
  }
  EXPECT_TRUE(store.find(keys[0]));
  EXPECT_FALSE(store.find(keys[1]));
  EXPECT_TRUE(store.find(keys.back()));
}

TEST(ReadParts, RefusesABodyThatDoesNotMatchItsHeader) {
  const std::string malformed = "The call's byte parts do not match its Varqel-Parts header.";
  const std::string key = content_key("xyz");
  const struct {
    std::string header;
    std::string body;
    std::string error;
  } cases[] = {
      {header("3"), kJson + "xy", malformed},             // shorter than declared
      {header("3"), kJson + "xyzw", malformed},           // longer than declared
      {header("3", 999), kJson + "xyz", malformed},       // JSON longer than the body
      {header("x"), kJson + "xyz", malformed},            // not a length
      {header("3:" + key.substr(1)), kJson + "xyz", malformed},
      {header("=ZZ"), kJson, malformed},
      {"m;12", kJson, malformed},                         // no part list
      {"bad marker;12;3", kJson + "xyz", malformed},
      {header("3:" + content_key("abc")), kJson + "xyz", "A byte part of the call does not match its content key."},
      {header("3:" + key), kJson + "xyz", ""},
      {header(""), kJson, ""},
  };
  for (const auto& c : cases) {
    BytePartStore store;
    const PartsReading reading = read_parts(c.header, c.body, store);
    EXPECT_EQ(reading.error, c.error) << c.header;
    // A refused part is never kept.
    EXPECT_EQ(store.find(key) != nullptr, c.error.empty() && c.header.find(key) != std::string::npos) << c.header;
  }
}

}  // namespace
}  // namespace varqel::framework
