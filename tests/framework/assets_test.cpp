/*
 * Compares the assets embedded in the program with the UI build folder on disk, and checks the
 * helpers that serve them. A key is looked up in the table, which gives compressed bytes, and
 * decode_asset turns those into the file's content or nothing. Content type and percent decoding
 * are tested separately as plain functions of the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/assets.h"

namespace varqel::framework {
namespace {

namespace fs = std::filesystem;

// Keys are the path relative to the build folder, with forward slashes and a leading "/", to match
// those of the table. Files are opened in binary so that no byte is translated.
std::map<std::string, std::string> built_ui_files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(VARQEL_UI_DIST)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    files["/" + fs::relative(entry.path(), VARQEL_UI_DIST).generic_string()] = content.str();
  }
  return files;
}

TEST(EmbeddedAssets, HoldEveryFileOfTheUiBuildWithTheSameBytes) {
  const auto files = built_ui_files();
  ASSERT_TRUE(files.contains("/index.html"));
  const AssetTable& table = embedded_assets();
  // Equal counts together with a successful lookup for each file rule out extra entries in the
  // table.
  EXPECT_EQ(table.entries().size(), files.size());
  for (const auto& [key, content] : files) {
    auto stored = table.find(key);
    // Must be an ASSERT, because the next check dereferences the result.
    ASSERT_TRUE(stored) << key;
    EXPECT_EQ(decode_asset(*stored), content) << key;
  }
}

// Checked both ways: equal contents share one offset, and different contents have different
// offsets.
TEST(EmbeddedAssets, StoreIdenticalContentsOnce) {
  const auto files = built_ui_files();
  std::map<std::string, std::size_t> offset_of_content;
  for (const auto& entry : embedded_assets().entries()) {
    const std::string& content = files.at(std::string(entry.key));
    // try_emplace keeps the first offset seen for a content, so a later entry with the same bytes
    // is compared against it.
    auto [it, added] = offset_of_content.try_emplace(content, entry.offset);
    EXPECT_EQ(it->second, entry.offset) << entry.key;
  }
  std::set<std::size_t> offsets;
  for (const auto& [content, offset] : offset_of_content) offsets.insert(offset);
  EXPECT_EQ(offsets.size(), offset_of_content.size());
}

// Lookup does not fold case, resolve dots or fall back to the index page for "/".
TEST(EmbeddedAssets, FindOnlyTheExactKey) {
  const AssetTable& table = embedded_assets();
  for (const char* miss : {"/Index.html", "/INDEX.HTML", "index.html", "/index.html/", "/./index.html",
                           "/assets/../index.html", "/wasm/inpage.wasm", "/", ""}) {
    EXPECT_FALSE(table.find(miss)) << miss;
  }
}

TEST(EmbeddedAssets, RefuseBytesThatAreNotBrotli) {
  EXPECT_EQ(decode_asset("definitely not brotli"), std::nullopt);
  auto stored = *embedded_assets().find("/index.html");
  // Half of a valid stream must give nothing at all, not the part that could be decoded.
  EXPECT_EQ(decode_asset(stored.substr(0, stored.size() / 2)), std::nullopt);
}

// An unknown or absent extension falls back to application/octet-stream. In "/dir.d/file" the dot
// belongs to the folder, so it gives no extension.
TEST(ContentType, FollowsTheExtension) {
  struct Case {
    const char* key;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-a.js", "text/javascript; charset=utf-8"},
      {"/assets/pdf.worker.min-b.mjs", "text/javascript; charset=utf-8"},
      {"/assets/index-c.css", "text/css; charset=utf-8"},
      {"/fonts/ui/manrope-latin-400-normal.woff2", "font/woff2"},
      {"/fonts/NotoNastaliqUrdu-Regular.ttf", "font/ttf"},
      {"/urdu/splash-name.svg", "image/svg+xml"},
      {"/logo-mark.png", "image/png"},
      {"/dict/en-US.dic", "text/plain; charset=utf-8"},
      {"/wasm/inpage.wasm", "application/wasm"},
      {"/fonts/licenses/OFL", "application/octet-stream"},
      {"/dir.d/file", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.key), c.type) << c.key;
}

// Each escape yields one byte, so %D9%88 becomes the two bytes of a single UTF-8 character. Hex
// digits may be lower case, and an escaped slash turns into a real one. %00 is well formed but
// refused all the same.
TEST(PercentDecode, DecodesEscapesAndRefusesBrokenOnes) {
  struct Case {
    const char* path;
    std::optional<std::string> decoded;
  } cases[] = {
      {"/index.html", "/index.html"},
      {"/fonts/Noto%20Sans.ttf", "/fonts/Noto Sans.ttf"},
      {"/urdu/%D9%88.svg", "/urdu/\xD9\x88.svg"},
      {"/a%2fb", "/a/b"},
      {"/bad%2", std::nullopt},
      {"/bad%", std::nullopt},
      {"/bad%zz", std::nullopt},
      {"/nul%00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode(c.path), c.decoded) << c.path;
}

}  // namespace
}  // namespace varqel::framework
