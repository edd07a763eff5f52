/*
 * Sends JSON bodies through the app's command dispatcher and checks what `layout_text` and
 * `shape_text` answer. A helper turns the dispatcher's callback into a plain return value, so a
 * test reads as request in, answer out. Where a whole answer is compared, the expected one comes
 * from a direct call of the layout function, from another form of the same request, or from an
 * exact error sentence. Several tests lay one text out twice, turn one answer back into the form
 * of the other and require equality, so a difference in a single field shows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <set>

#include "app/dispatcher.h"
#include "fonts/font_files.h"
#include "fonts/sfnt_font.h"
#include "shaping/layout_text.h"
#include "shaping/request_limits.h"
#include "text/held_texts.h"

namespace varqel::shaping {
namespace {

using framework::InvokeAnswer;

// Layout and shaping run on the worker pool: the answer comes from another thread.
InvokeAnswer dispatch(const std::string& command, const std::string& body) {
  // The counter and the promise are shared with the callback, which runs on another thread and may
  // still exist when this function has returned.
  auto replies = std::make_shared<std::atomic<int>>(0);
  auto answered = std::make_shared<std::promise<InvokeAnswer>>();
  std::future<InvokeAnswer> answer = answered->get_future();
  // Only the first reply fulfils the promise. A second `set_value` would throw on the answering
  // thread, so a repeated reply is just counted, for the check below to report.
  EXPECT_TRUE(app::dispatch_command({command, {true, body}, [replies, answered](InvokeAnswer a) {
                                       if (replies->fetch_add(1) == 0) answered->set_value(std::move(a));
                                     }}));
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
  // in a function that returns an answer.
  EXPECT_EQ(answer.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  InvokeAnswer result = answer.get();
  EXPECT_EQ(replies->load(), 1);
  return result;
}

TEST(LayoutTextCommand, AnswersThroughTheDispatcherAsWhenCalledDirectly) {
  const auto font = test::read_font_file(test::kNastaliq);
  const std::string text = "سال 2024 میں کتاب Urdu ہے\nدوسرا پیراگراف";
  // `top` is null and `pad` is left out: both must end up as the empty optionals that the direct
  // request passes below.
  nlohmann::json request = {{"text", text}, {"fontBytes", font}, {"fontSize", 24},   {"frameWidth", 180.5},
                            {"align", "justify"},   {"lineHeight", 1.8}, {"top", nullptr}};
  const InvokeAnswer answer = dispatch("layout_text", request.dump());
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  const InvokeAnswer direct =
      answer_layout({text, font, 24, 180.5f, std::string("justify"), 1.8f, std::nullopt, std::nullopt});
  EXPECT_EQ(answer.body, direct.body);
  const auto parsed = nlohmann::json::parse(answer.body);
  // The line end in the text alone makes two lines, whatever the frame's width does.
  EXPECT_GT(parsed["lines"].size(), 1u);
  // `nlohmann::json` sorts its keys, so the first one is the smallest by name. "lines" in front
  // means that nothing sorting before it, such as "held_outlines", has slipped into the plain
  // answer.
  EXPECT_EQ(parsed.begin().key(), "lines");
  EXPECT_FALSE(parsed.contains("outlines"));

  request["outlines"] = "table";
  const InvokeAnswer tabled = dispatch("layout_text", request.dump());
  LayoutRequest direct_tabled{text, font, 24, 180.5f, std::string("justify"), 1.8f, std::nullopt, std::nullopt};
  // The aggregate above stops before this field, so the outline form is set by name.
  direct_tabled.outlines = OutlineForm::table;
  EXPECT_EQ(tabled.body, answer_layout(direct_tabled).body);
  EXPECT_FALSE(nlohmann::json::parse(tabled.body)["outlines"].empty());
  // An explicit null must lead back to the first answer, byte for byte, after the same request has
  // been answered with a table.
  request["outlines"] = nullptr;
  EXPECT_EQ(dispatch("layout_text", request.dump()).body, answer.body);
}

// Held outlines: the answer is the plain one without the glyphs' paths, naming the text the host
// keeps, which is those paths joined as one SVG path's data.
TEST(LayoutTextCommand, HoldsTheJoinedOutlinesAndAnswersTheirName) {
  const auto font = test::read_font_file(test::kNastaliq);
  // Spaces and a line end draw nothing; a blank line makes no line at all.
  const std::string text = "سال 2024 میں Urdu \"کتاب\" ہے\n\nدوسرا  پیراگراف ۱۲";
  nlohmann::json request = {{"text", text}, {"fontBytes", font}, {"fontSize", 30}, {"frameWidth", 260}};
  // The plain answer is the raw material for the expectation: its paths are cut out and joined
  // below, and what remains must equal the held answer without its name.
  nlohmann::json plain = nlohmann::json::parse(dispatch("layout_text", request.dump()).body);
  request["outlines"] = "held";
  const InvokeAnswer answer = dispatch("layout_text", request.dump());
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  nlohmann::json held = nlohmann::json::parse(answer.body);

  // Joined in the order of lines and then glyphs, with one space between paths. An empty path adds
  // no space either: "A", "" and "B" give "A B".
  std::string joined;
  std::size_t empty_paths = 0;
  for (auto& line : plain["lines"])
    for (auto& glyph : line["glyphs"]) {
      const std::string path = glyph["path"];
      glyph.erase("path");
      if (path.empty()) ++empty_paths;
      else joined += (joined.empty() ? "" : " ") + path;
    }
  // Two paragraphs give two lines, so a third one proves that the frame's width wrapped the text
  // and that the joining runs across wrapped lines too.
  EXPECT_GT(plain["lines"].size(), 2u);
  EXPECT_GT(empty_paths, 2u);
  const std::string name = held["held_outlines"];
  held.erase("held_outlines");
  EXPECT_EQ(held, plain);
  // Taking hands the text out once. The second take with the same name finds nothing, so a caller
  // has to keep what the first one returned.
  EXPECT_EQ(text::program_held_texts().take(name), joined);
  EXPECT_EQ(text::program_held_texts().take(name), std::nullopt);
}

TEST(LayoutTextCommand, TakesTheCallersLineBreaksAndRefusesOnesThatAreNotCharacterOffsets) {
  const auto font = test::read_font_file(test::kNaskh);
  const std::string text = "کتاب ہے اور قلم";
  nlohmann::json request = {{"text", text}, {"fontBytes", font}, {"fontSize", 20}, {"frameWidth", 600},
                            {"lineBreaks", {8}}};
  // One offset in the list makes two lines, in a frame of 600 pixels.
  const InvokeAnswer broken = dispatch("layout_text", request.dump());
  ASSERT_EQ(broken.kind, InvokeAnswer::Kind::Json) << broken.body;
  EXPECT_EQ(nlohmann::json::parse(broken.body)["lines"].size(), 2u);
  request["lineBreaks"] = nullptr;
  const InvokeAnswer whole = dispatch("layout_text", request.dump());
  EXPECT_EQ(whole.body, answer_layout({text, font, 20, 600, std::nullopt, std::nullopt, std::nullopt, std::nullopt}).body);
  // Braces build a one-element array, parentheses a bare number. The cases are therefore a
  // negative, a string and a fraction inside a list, and last a valid number that is not in a
  // list.
  for (const nlohmann::json& wrong : {nlohmann::json{-1}, nlohmann::json{"8"}, nlohmann::json{1.5}, nlohmann::json(8)}) {
    request["lineBreaks"] = wrong;
    const InvokeAnswer refused = dispatch("layout_text", request.dump());
    EXPECT_EQ(refused.kind, InvokeAnswer::Kind::Error) << wrong.dump();
    // Just the start of the sentence is fixed here: it must name the argument and the command,
    // while the wording of the reason is left open.
    EXPECT_TRUE(refused.body.starts_with("invalid args `lineBreaks` for command `layout_text`: ")) << refused.body;
  }
}

// The outlines a caller says it holds keep their places in the table with null for their text;
// filled back from the full answer, the table is the full one. Only the frame's own font's
// glyphs count: a stand-in's glyph with the same id is another outline.
TEST(LayoutTextCommand, LeavesOutOfTheTableTheOutlinesTheCallerHolds) {
  const auto font = test::read_font_file(test::kNastaliq);
  const std::string text = "سال 2024 میں Urdu کتاب ہے Ω\nدوسرا  پیراگراف کتاب";
  nlohmann::json request = {{"text", text}, {"fontBytes", font}, {"fontSize", 30}, {"frameWidth", 260},
                            {"outlines", "table"}};
  const InvokeAnswer full_answer = dispatch("layout_text", request.dump());
  ASSERT_EQ(full_answer.kind, InvokeAnswer::Kind::Json) << full_answer.body;
  const nlohmann::json full = nlohmann::json::parse(full_answer.body);

  // Every other outline of the frame's font is held, and so are the ids of the stand-ins'
  // glyphs and of a space, which must change nothing.
  std::set<std::uint32_t> own, held;
  // A vector and not a set, since the request is meant to carry repeated ids as well as ids that
  // hold nothing back.
  std::vector<std::uint32_t> known;
  std::size_t stand_in_glyphs = 0;
  for (const auto& line : full["lines"])
    for (const auto& glyph : line["glyphs"]) {
      const std::uint32_t id = glyph["glyph_id"];
      if (glyph.contains("font")) {
        ++stand_in_glyphs;
        known.push_back(id);
      } else if (!glyph.contains("outline")) {
        // `insert` tells whether the id is new, and the size is taken after it, so the second,
        // fourth, sixth new id is held. Ids 10, 11, 10, 12, 13 hold 11 and 13.
        known.push_back(id);
      } else if (own.insert(id).second && own.size() % 2 == 0) {
        held.insert(id);
        known.push_back(id);
        known.push_back(id);  // a repeated id is the same as one
      }
    }
  ASSERT_GT(stand_in_glyphs, 0u);
  ASSERT_GT(held.size(), 5u);
  ASSERT_TRUE(std::ranges::any_of(known, [&](auto id) { return !own.contains(id); }));
  request["knownOutlines"] = known;
  const InvokeAnswer answer = dispatch("layout_text", request.dump());
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  nlohmann::json partial = nlohmann::json::parse(answer.body);
  EXPECT_LT(answer.body.size(), full_answer.body.size());
  // The lines must be unchanged although texts are gone from the table: glyphs refer to outlines
  // by position, so a left-out entry has to keep its slot.
  EXPECT_EQ(partial["lines"], full["lines"]);

  // Goes from the glyphs to the table and collects the ids whose entry is null. Equality with
  // `held` then works both ways: no held outline was sent, and no other was left out.
  std::set<std::uint32_t> left_out;
  for (const auto& line : partial["lines"])
    for (const auto& glyph : line["glyphs"])
      if (glyph.contains("outline") && partial["outlines"][glyph["outline"].get<std::size_t>()].is_null()) {
        EXPECT_FALSE(glyph.contains("font")) << glyph.dump();
        left_out.insert(glyph["glyph_id"].get<std::uint32_t>());
      }
  EXPECT_EQ(left_out, held);
  // Filling by the same index is enough because the positions did not move. The comparison
  // afterwards covers the whole answer, not just the table.
  for (std::size_t i = 0; i < partial["outlines"].size(); ++i)
    if (partial["outlines"][i].is_null()) partial["outlines"][i] = full["outlines"][i];
  EXPECT_EQ(partial, full);

  // An empty list holds nothing: the answer is the full one, byte for byte.
  request["knownOutlines"] = nlohmann::json::array();
  EXPECT_EQ(dispatch("layout_text", request.dump()).body, full_answer.body);
  for (const nlohmann::json& wrong : {nlohmann::json{-1}, nlohmann::json{"8"}, nlohmann::json{1.5}, nlohmann::json(8)}) {
    request["knownOutlines"] = wrong;
    const InvokeAnswer refused = dispatch("layout_text", request.dump());
    EXPECT_EQ(refused.kind, InvokeAnswer::Kind::Error) << wrong.dump();
    EXPECT_TRUE(refused.body.starts_with("invalid args `knownOutlines` for command `layout_text`: ")) << refused.body;
  }
}

// The glyph objects of a line written as columns: a null in "outline" or "font" is a key
// the object does not have.
nlohmann::ordered_json glyph_objects(const nlohmann::ordered_json& columns) {
  // Turns columns into rows: `glyph_id` [5, 9] with `outline` [0, null] becomes {glyph_id 5,
  // outline 0} and {glyph_id 9}. The number of rows comes from `glyph_id`, so the other columns
  // must be as long.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (std::size_t g = 0; g < columns["glyph_id"].size(); ++g) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (const auto& [key, column] : columns.items()) {
      // A null in any other column is copied into the row, so it shows up as a difference from the
      // glyph objects and is not silently dropped.
      if (!(column[g].is_null() && (key == "outline" || key == "font"))) row[key] = column[g];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

TEST(LayoutTextCommand, GlyphColumnsHoldTheGlyphObjectsFieldForField) {
  const auto font = test::read_font_file(test::kNastaliq);
  // Latin letters come from a stand-in font, so some glyphs carry "font" and others not;
  // spaces have no outline.
  const std::string text = "سال 2024 میں کتاب Urdu ہے\nدوسرا  پیراگراف Ω";
  // The cast gives both list elements the type `const char*`; a bare nullptr beside a string
  // literal would leave the list without a common type.
  for (const char* outlines : {static_cast<const char*>(nullptr), "table"}) {
    nlohmann::json request = {{"text", text}, {"fontBytes", font}, {"fontSize", 24}, {"frameWidth", 180.5},
                              {"align", "justify"}};
    if (outlines) request["outlines"] = outlines;
    // `ordered_json` keeps the keys as they were written. With the sorting `json` type the
    // comparison of the two dumps could not notice a changed key order.
    const auto objects = nlohmann::ordered_json::parse(dispatch("layout_text", request.dump()).body);
    request["glyphs"] = "columns";
    const InvokeAnswer answer = dispatch("layout_text", request.dump());
    ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
    auto columns = nlohmann::ordered_json::parse(answer.body);
    ASSERT_GT(columns["lines"].size(), 1u);
    bool some_font = false;
    bool some_without_outline = false;
    for (auto& line : columns["lines"]) {
      ASSERT_TRUE(line["glyphs"].is_object());
      some_font = some_font || line["glyphs"].contains("font");
      // Looked at only when a table was asked for. On a mutable object `operator[]` adds a missing
      // key, so asking for "outline" without that option would itself put a null column into the
      // line.
      if (outlines)
        some_without_outline = some_without_outline || std::ranges::any_of(line["glyphs"]["outline"], [](const auto& o) {
                                 return o.is_null();
                               });
      line["glyphs"] = glyph_objects(line["glyphs"]);
    }
    EXPECT_TRUE(some_font);
    // The flag can be set only in the round with the table, where the spaces of the text must give
    // at least one null.
    EXPECT_EQ(some_without_outline, outlines != nullptr);
    // Same numbers as the same text, same keys in the same order.
    EXPECT_EQ(columns.dump(), objects.dump());
  }
}

TEST(LayoutTextCommand, AcceptsAbsentOrNullOptionsAndAnswersTheFontSentence) {
  // The font is unreadable in both bodies, once empty and once two stray bytes. Getting the font
  // sentence and not an "invalid args" one shows that the absent or null options were accepted
  // before.
  for (const char* body : {R"({"text":"a","fontBytes":[],"fontSize":12,"frameWidth":300})",
                           R"({"text":"a","fontBytes":[0,255],"fontSize":1,"frameWidth":2,"align":null,)"
                           R"("lineHeight":null,"pad":null,"top":null})"}) {
    const InvokeAnswer answer = dispatch("layout_text", body);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, "Failed to parse font (not a valid ttf/otf)");
  }
  const InvokeAnswer shaped = dispatch("shape_text", R"({"text":"a","fontBytes":[],"fontSize":12})");
  EXPECT_EQ(shaped.body, "Failed to parse font (not a valid ttf/otf)");
}

TEST(ShapeTextCommand, AnswersTheShapeResultThroughTheDispatcher) {
  const auto font = test::read_font_file(test::kNaskh);
  const nlohmann::json request = {{"text", "کتاب"}, {"fontBytes", font}, {"fontSize", 20}};
  const InvokeAnswer answer = dispatch("shape_text", request.dump());
  ASSERT_EQ(answer.kind, InvokeAnswer::Kind::Json) << answer.body;
  const auto parsed = nlohmann::json::parse(answer.body);
  EXPECT_EQ(parsed["rtl"], true);
  EXPECT_FALSE(parsed["glyphs"].empty());
}

TEST(LayoutAndShapeCommands, RefuseTextsAndSizesNoFrameHas) {
  const auto font = test::read_font_file(test::kNaskh);
  // Ids run from 0 to one below the count, so the count itself is the smallest id that is not in
  // the font.
  const std::uint32_t glyph_count = fonts::read_sfnt(font)->glyph_count;
  // One byte over the limit, in single-byte letters, so that bytes and characters agree.
  const std::string too_long(kMaxTextBytes + 1, 'a');
  const nlohmann::json layout = {{"text", "کتاب"}, {"fontBytes", font}, {"fontSize", 20}, {"frameWidth", 300}};
  // Takes the request by value and returns the changed copy. The base request stays valid for the
  // next case, and calls can be nested to set two keys.
  const auto with = [](nlohmann::json request, const char* key, nlohmann::json value) {
    request[key] = std::move(value);
    return request;
  };
  // Each case spoils one thing in an otherwise valid request, so the sentence names a single
  // cause. The two `knownOutlines` cases without a table cover both ways of not having one: no
  // `outlines` at all, and "held".
  const struct {
    const char* command;
    nlohmann::json request;
    std::string sentence;
  } cases[] = {
      {"layout_text", with(layout, "frameWidth", 1e30),
       "invalid args `frameWidth` for command `layout_text`: invalid value: 1e+30, expected a number from -100000 to 100000"},
      {"layout_text", with(layout, "fontSize", -2e4),
       "invalid args `fontSize` for command `layout_text`: invalid value: -20000, expected a number from -10000 to 10000"},
      {"layout_text", with(layout, "lineHeight", 1e9),
       "invalid args `lineHeight` for command `layout_text`: invalid value: 1e+09, expected a number from -1000 to 1000"},
      {"layout_text", with(layout, "pad", -1e30),
       "invalid args `pad` for command `layout_text`: invalid value: -1e+30, expected a number from -100000 to 100000"},
      {"layout_text", with(layout, "top", 1e20),
       "invalid args `top` for command `layout_text`: invalid value: 1e+20, expected a number from -100000 to 100000"},
      {"layout_text", with(layout, "text", too_long), "The text to lay out is larger than 64 KB."},
      {"layout_text", with(layout, "outlines", "paths"),
       "invalid args `outlines` for command `layout_text`: expected \"table\", \"held\" or nothing"},
      {"layout_text", with(layout, "glyphs", "rows"),
       "invalid args `glyphs` for command `layout_text`: expected \"columns\" or nothing"},
      {"layout_text", with(layout, "knownOutlines", {3}),
       "invalid args `knownOutlines` for command `layout_text`: known outlines go only with `outlines` \"table\""},
      {"layout_text", with(with(layout, "outlines", "held"), "knownOutlines", {3}),
       "invalid args `knownOutlines` for command `layout_text`: known outlines go only with `outlines` \"table\""},
      {"layout_text", with(with(layout, "outlines", "table"), "knownOutlines", {3, glyph_count}),
       "invalid args `knownOutlines` for command `layout_text`: glyph " + std::to_string(glyph_count) +
           " is not in the font, which has " + std::to_string(glyph_count) + " glyphs"},
      {"shape_text", {{"text", too_long}, {"fontBytes", font}, {"fontSize", 20}}, "The text to shape is larger than 64 KB."},
      {"shape_text", {{"text", "a"}, {"fontBytes", font}, {"fontSize", 1e6}},
       "invalid args `fontSize` for command `shape_text`: invalid value: 1e+06, expected a number from -10000 to 10000"},
  };
  for (const auto& c : cases) {
    const InvokeAnswer answer = dispatch(c.command, c.request.dump());
    // Prints the text's length on failure, since one of the texts is itself larger than the limit.
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error) << c.request["text"].get<std::string>().size();
    EXPECT_EQ(answer.body, c.sentence);
  }

  // At the limits the work is done.
  std::string at_limit;
  while (at_limit.size() + std::string_view("کتاب ").size() <= kMaxTextBytes) at_limit += "کتاب ";
  const InvokeAnswer shaped = dispatch("shape_text", nlohmann::json{{"text", at_limit}, {"fontBytes", font}, {"fontSize", 1e4}}.dump());
  ASSERT_EQ(shaped.kind, InvokeAnswer::Kind::Json);
  // The word with its space is nine bytes and shapes to five glyphs, so 90 bytes would give 50. A
  // shortened text would fall below that count.
  EXPECT_EQ(nlohmann::json::parse(shaped.body)["glyphs"].size(), at_limit.size() / std::string_view("کتاب ").size() * 5);
  // Sizes and distances sit exactly on the ends of their ranges, negative ones included, so a
  // range check that excludes its own limits would answer an error here.
  const nlohmann::json widest = {{"text", "کتاب کتاب"}, {"fontBytes", font}, {"fontSize", -1e4}, {"frameWidth", 1e5},
                                 {"lineHeight", -1000}, {"pad", 1e5},     {"top", -1e5}};
  EXPECT_EQ(dispatch("layout_text", widest.dump()).kind, InvokeAnswer::Kind::Json);
}

}  // namespace
}  // namespace varqel::shaping
