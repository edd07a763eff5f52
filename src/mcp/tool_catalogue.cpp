/*
 * Builds the tool descriptors as JSON and answers from them whether a name is a tool. Small
 * helpers each return a piece of JSON Schema, `with` adds members to such a piece, and `tool`
 * wraps the finished properties into one descriptor for build_catalogue's list. Both public
 * functions use the same static catalogue, so a name is known exactly when it is listed. The
 * schemas describe what a caller may send; no argument is checked against them here.
 */
#include "mcp/tool_catalogue.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace varqel::mcp {

namespace {

using nlohmann::json;

// For the tools that leave the document as it is: get_document, list_fonts and render_text_svg.
// The other two hints have no meaning beside a true readOnlyHint, so they are left out.
json read_only() { return {{"readOnlyHint", true}}; }
// Both hints are written even when false, because the protocol reads an absent destructiveHint as
// true: add_page would count as destructive without its explicit false. Idempotent means that
// repeating the same call has no further effect, which set_text cannot promise, as its append mode
// adds the text again.
json changes(bool destructive, bool idempotent) {
  return {{"destructiveHint", destructive}, {"idempotentHint", idempotent}};
}

// An empty description leaves the key out, so typed("number") is just {"type": "number"}.
json typed(std::string_view type, std::string_view description = {}) {
  json schema = {{"type", type}};
  if (!description.empty()) schema["description"] = description;
  return schema;
}

// Works on its own copy of the schema, so a caller's object stays as it was. A member that is
// already there is overwritten.
json with(json schema, std::initializer_list<std::pair<const char*, json>> members) {
  for (const auto& [key, value] : members) schema[key] = value;
  return schema;
}

// Shared by the tools whose frame id may be left out. delete_frame requires its id and so does not
// use this schema, which promises a default.
json text_frame_id() {
  return typed("string",
               "Id of a text frame from get_document. Default: the selected text frame, else the main frame of the "
               "current page.");
}

// The braced enum values become a JSON array, because nlohmann makes an object only of a list
// whose elements are all pairs starting with a string. mode("append") gives type "string", enum
// ["replace", "append"] and default "append".
json mode(std::string_view fallback) { return with(typed("string"), {{"enum", {"replace", "append"}}, {"default", fallback}}); }

// Without a fallback the schema names no default. format_frame depends on that, since a field left
// out there means "unchanged"; render_text_svg passes "right".
json align(std::optional<std::string_view> fallback = std::nullopt) {
  json schema = with(typed("string"), {{"enum", {"right", "center", "left", "justify"}}});
  if (fallback) schema["default"] = *fallback;
  return schema;
}

// Follows the same rule as align: format_frame shows no default, render_text_svg shows 48. The
// limits 4 and 400 are themselves allowed.
json font_size(std::optional<int> fallback = std::nullopt) {
  json schema = with(typed("number"), {{"minimum", 4}, {"maximum", 400}});
  if (fallback) schema["default"] = *fallback;
  return schema;
}

// Since additionalProperties is false, a misspelt argument name violates the schema instead of
// passing unnoticed. Every name in `required` must also be a key of `properties`: nothing compares
// the two, and a name found only in `required` would make the schema impossible to satisfy.
json tool(std::string_view name, std::string_view title, std::string_view description, json properties,
          std::initializer_list<const char*> required, json annotations) {
  json schema = {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
  // An empty list is left out, so undo has no "required" key at all. The parentheses matter:
  // json{required} would wrap the array in a second one.
  if (required.size() > 0) schema["required"] = json(required);
  return {{"name", name},
          {"title", title},
          {"description", description},
          {"inputSchema", std::move(schema)},
          {"annotations", std::move(annotations)}};
}

// The order of the calls below is the order in which the tools are listed. Defaults and limits are
// only stated to the caller, so a change here has to be matched where the tool is carried out.
json build_catalogue() {
  // An explicit empty object, because a bare {} would become JSON null and "properties" has to be
  // an object.
  const json no_arguments = json::object();
  return json::array({
      tool("get_document", "Read the open document",
           "Return the open document: file name, unsaved-changes flag, pages and their frames (id, kind, text, font, "
           "size, language, alignment, position). Picture data is left out.",
           no_arguments, {}, read_only()),
      tool("set_text", "Write text into a frame",
           "Replace or append the text of a text frame. Text is plain Unicode; each line becomes a paragraph. "
           "Replacing removes inline formatting inside that frame (the frame's own font/size/alignment stay).",
           {{"text", typed("string", "The text to write.")}, {"frame_id", text_frame_id()}, {"mode", mode("replace")}},
           {"text"}, changes(true, false)),
      tool("insert_poem", "Insert a poem (ghazal / nazm)",
           "Add a poem laid out as couplets: every two misras make a sher, and all misras are justified to the width "
           "of the longest (Format ▸ Poetry). An empty string in misras starts a new stanza. Write the verses in "
           "Urdu script, one misra per item.",
           {{"misras", with(typed("array", "The lines of verse in order, two per sher. \"\" starts a new stanza."),
                            {{"items", typed("string")}})},
            {"title", typed("string", "Optional heading above the poem.")},
            {"poet", typed("string", "Optional poet's name, placed after the poem.")},
            {"layout", with(typed("string", "stacked: second misra under the first; side: both misras on one line."),
                            {{"enum", {"stacked", "side"}}, {"default", "stacked"}})},
            {"ornament", with(typed("string", "Sign between shers: star ۞, flower ✿, diamond ❖."),
                              {{"enum", {"none", "star", "flower", "diamond"}}, {"default", "none"}})},
            {"frame_id", text_frame_id()},
            {"mode", mode("append")}},
           {"misras"}, changes(true, false)),
      tool("format_frame", "Format a text frame",
           "Change the font, size, alignment, colour, style, line spacing or language of a whole text frame. Only "
           "the fields you give are changed. Use list_fonts for font keys.",
           {{"frame_id", text_frame_id()},
            {"font_key", typed("string", "Font key from list_fonts, e.g. \"noto-nastaliq\".")},
            {"font_size", font_size()},
            {"align", align()},
            {"color", typed("string", "CSS colour such as #1a1714 or darkred.")},
            {"bold", typed("boolean")},
            {"italic", typed("boolean")},
            {"underline", typed("boolean")},
            {"line_height",
             with(typed("number", "Multiple of the font size (default 1.7)."), {{"minimum", 0.5}, {"maximum", 10}})},
            {"language", with(typed("string", "Also sets the text direction."),
                              {{"enum", {"ur", "ar", "fa", "ps", "sd", "pnb", "skr", "bal", "ks", "en"}}})}},
           {}, changes(false, true)),
      tool("add_page", "Add a page",
           "Add a blank page at the end of the document (same size and main-frame typography as the last page). "
           "Returns the new page and frame ids.",
           no_arguments, {}, changes(false, false)),
      tool("add_text_frame", "Add a text box",
           "Place a new text box on a page. Coordinates are in px from the page's top-left corner (A4 is 794 × 1123).",
           {{"page_id", typed("string", "Default: the current page.")},
            {"x", typed("number")},
            {"y", typed("number")},
            {"width", with(typed("number"), {{"minimum", 24}})},
            {"height", with(typed("number"), {{"minimum", 24}})},
            {"text", typed("string")}},
           {"x", "y", "width", "height"}, changes(false, false)),
      tool("delete_frame", "Delete a frame",
           "Delete a text box, picture or shape (not a page's main writing frame). Can be undone with undo.",
           {{"frame_id", typed("string")}}, {"frame_id"}, changes(true, true)),
      tool("undo", "Undo", "Undo the last change(s) in the document, as Edit ▸ Undo does.",
           {{"steps", with(typed("integer"), {{"minimum", 1}, {"maximum", 50}, {"default", 1}})}}, {},
           changes(false, false)),
      tool("list_fonts", "List fonts",
           "List the fonts available in Varqel (built-in and user-added): key, name and style group (Nastaliq, "
           "Naskh, Kufi…).",
           no_arguments, {}, read_only()),
      tool("render_text_svg", "Render text as SVG",
           "Typeset text with Varqel's HarfBuzz shaper and return an SVG image in which the letters are vector "
           "outlines — correct Nastaliq that displays anywhere without the font. Does not change the document.",
           {{"text", typed("string")},
            {"font_key", with(typed("string"), {{"default", "noto-nastaliq"}})},
            {"font_size", font_size(48)},
            {"width", with(typed("number", "Line width in px; longer text wraps."),
                           {{"minimum", 50}, {"maximum", 5000}, {"default", 800}})},
            {"align", align("right")},
            {"color", with(typed("string"), {{"default", "#000000"}})}},
           {"text"}, read_only()),
      tool("new_document", "New document",
           "Start a new blank document. Refused while the open document has unsaved changes (save it first).",
           no_arguments, {}, changes(false, false)),
      tool("save_document", "Save the document",
           "Save the open document to its existing file. The user is asked to allow it. A document that was never "
           "saved must first be saved by the user with File ▸ Save As.",
           no_arguments, {}, changes(true, true)),
  });
}

}  // namespace

const json& mcp_tool_catalogue() {
  // Built on the first call; C++ runs this initializer once even when several threads arrive
  // together. Callers share the one object, so the returned reference stays valid after the call.
  static const json catalogue = build_catalogue();
  return catalogue;
}

bool is_known_tool(std::string_view name) {
  const json& tools = mcp_tool_catalogue();
  // Reading a missing key of a const json is undefined behaviour, so this relies on `tool` giving
  // each descriptor a "name". The comparison is exact: "Undo" does not match "undo".
  return std::any_of(tools.begin(), tools.end(), [name](const json& tool) { return tool["name"] == name; });
}

}  // namespace varqel::mcp
