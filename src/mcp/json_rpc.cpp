#include "mcp/json_rpc.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "mcp/tool_catalogue.h"
#include "text/utf8.h"

namespace varqel::mcp {

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 3> protocol_versions = {"2025-06-18", "2025-03-26", "2024-11-05"};

// Deeper nesting is refused while parsing: writing such a value out again (an echoed id,
// arguments sent on to the editor) would recurse once per level.
constexpr int max_nesting = 512;
struct TooDeep {};

constexpr std::string_view instructions =
    "Varqel is a desktop publishing editor for Urdu and other right-to-left scripts (Arabic, Persian, Pashto, "
    "Sindhi). A document is a list of pages; each page holds frames (text boxes, pictures, shapes). Every page has "
    "one main writing frame (isPageFrame). Call get_document first to see frame ids. Text is plain Unicode — write "
    "Urdu in Urdu script, one paragraph per line. Changes appear live in the user's window and can be undone with "
    "the undo tool. The user is asked before a document is saved.";

json success(const json& id, json result) {
  // Assigned, not listed: a braced list would copy the result, which can run to megabytes.
  json answer = {{"jsonrpc", "2.0"}, {"id", id}};
  answer["result"] = std::move(result);
  return answer;
}

json failure(const json& id, int code, std::string message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", std::move(message)}}}};
}

json initialize_result(const json& params) {
  std::string version(protocol_versions.front());
  if (params.is_object()) {
    auto asked = params.find("protocolVersion");
    if (asked != params.end() && asked->is_string()) {
      for (std::string_view known : protocol_versions) {
        if (*asked == known) version = known;
      }
    }
  }
  return {{"protocolVersion", version},
          {"capabilities", {{"tools", {{"listChanged", false}}}}},
          {"serverInfo", {{"name", "varqel"}, {"title", "Varqel Multiplatform"}, {"version", "4.0.12"}}},
          {"instructions", instructions}};
}

// The reader's own description of the fault, without its bracketed exception name.
std::string parse_fault(const json::parse_error& error) {
  std::string_view text = error.what();
  if (text.starts_with('[')) {
    const auto end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

// The bytes of the encoded texts in `value` (none: 0).
std::size_t encoded_text_size(const json& value) {
  if (value.is_binary()) return value.get_binary().size();
  std::size_t size = 0;
  if (value.is_structured()) {
    for (const json& item : value) size += encoded_text_size(item);
  }
  return size;
}

void write_compact(const json& value, std::string& out) {
  if (value.is_binary()) {
    const auto& bytes = value.get_binary();
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  } else if (value.is_object()) {
    out += '{';
    for (auto item = value.begin(); item != value.end(); ++item) {
      if (item != value.begin()) out += ',';
      out += json(item.key()).dump(-1, ' ', false, json::error_handler_t::replace);
      out += ':';
      write_compact(item.value(), out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (auto item = value.begin(); item != value.end(); ++item) {
      if (item != value.begin()) out += ',';
      write_compact(*item, out);
    }
    out += ']';
  } else {
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

// Whether the eight bytes at `at` go into a JSON string as they stand: none of them a control
// character, DEL, '"', '\\' or part of a multi-byte character. Long texts (outline paths) are mostly
// such runs, passed over eight bytes at a time.
bool are_plain_eight(const char* at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  const auto has_zero_byte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  // With no high bit set, a byte below 0x20 is the only one that borrows into its own high bit.
  const std::uint64_t below_space = (bytes - ones * 0x20) & ~bytes & highs;
  return ((bytes & highs) | below_space | has_zero_byte(bytes ^ (ones * '"')) | has_zero_byte(bytes ^ (ones * '\\')) |
          has_zero_byte(bytes ^ (ones * 0x7F))) == 0;
}

// A character past ASCII as \uXXXX, a pair of them past the first 65,536. The same JSON value
// as its UTF-8 bytes, but a reply of pure ASCII is read far faster by clients: their decoders
// keep it at one byte a character (Python's json reads an SVG of megabytes ten times faster).
void append_unicode_escape(std::vector<std::uint8_t>& out, char32_t character) {
  const auto unit = [&out](unsigned value) {
    char escaped[7];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", value);
    out.insert(out.end(), escaped, escaped + 6);
  };
  if (character < 0x10000) return unit(static_cast<unsigned>(character));
  const auto above = static_cast<unsigned>(character) - 0x10000;
  unit(0xD800 + (above >> 10));
  unit(0xDC00 + (above & 0x3FF));
}

// The texts of a tool result, encoded ahead of writing.
void encode_texts(json& result) {
  const auto content = result.find("content");
  if (content == result.end() || !content->is_array()) return;
  for (json& item : *content) {
    if (auto text = item.find("text"); text != item.end() && text->is_string()) {
      *text = encoded_json_text({text->get_ref<const std::string&>()});
    }
  }
}

}  // namespace

json encoded_json_text(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 2;
  for (std::string_view piece : pieces) size += piece.size();
  std::vector<std::uint8_t> out;
  // Room for a few escapes too: growing a text of megabytes copies it all.
  out.reserve(size + size / 64 + 64);
  out.push_back('"');
  const auto append = [&out](std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
  for (std::string_view piece : pieces) {
    std::size_t run = 0;
    for (std::size_t at = 0; at < piece.size();) {
      if (at + 8 <= piece.size() && are_plain_eight(piece.data() + at)) {
        at += 8;
        continue;
      }
      const auto c = static_cast<unsigned char>(piece[at]);
      if (c >= 0x80) {
        const auto decoded = text::decode_utf8(piece, at);
        if (!decoded) {
          // Malformed bytes are left to the library, which writes U+FFFD in their place.
          std::string whole;
          whole.reserve(size);
          for (std::string_view part : pieces) whole += part;
          return json(std::move(whole));
        }
        append(piece.substr(run, at - run));
        at += decoded->length;
        run = at;
        append_unicode_escape(out, decoded->value);
        continue;
      }
      if (c >= 0x20 && c != '"' && c != '\\' && c != 0x7F) {
        ++at;
        continue;
      }
      append(piece.substr(run, at - run));
      run = ++at;
      switch (c) {
        case '"': append("\\\""); break;
        case '\\': append("\\\\"); break;
        case '\b': append("\\b"); break;
        case '\f': append("\\f"); break;
        case '\n': append("\\n"); break;
        case '\r': append("\\r"); break;
        case '\t': append("\\t"); break;
        default: {
          char escaped[7];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          append(escaped);
        }
      }
    }
    append(piece.substr(run));
  }
  out.push_back('"');
  return json::binary(std::move(out));
}

std::string compact_json(const json& value) {
  const std::size_t encoded = encoded_text_size(value);
  if (encoded == 0) return value.dump(-1, ' ', false, json::error_handler_t::replace);
  std::string out;
  out.reserve(encoded + 4096);
  write_compact(value, out);
  return out;
}

std::optional<json> dispatch_mcp_message(const json& message, const ToolCaller& call_tool) {
  if (!message.is_object()) return std::nullopt;
  const auto id = message.find("id");
  if (id == message.end()) return std::nullopt;
  const auto method = message.find("method");
  if (method == message.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  const auto params_member = message.find("params");
  const json params = params_member == message.end() ? json(nullptr) : *params_member;
  const std::string& name = method->get_ref<const std::string&>();

  if (name == "ping") return success(*id, json::object());
  if (name == "initialize") return success(*id, initialize_result(params));
  if (name == "tools/list") return success(*id, {{"tools", mcp_tool_catalogue()}});
  if (name == "tools/call") {
    std::string tool;
    json arguments = json::object();
    if (params.is_object()) {
      if (auto given = params.find("name"); given != params.end() && given->is_string()) tool = *given;
      if (auto given = params.find("arguments"); given != params.end()) arguments = *given;
    }
    if (!is_known_tool(tool)) return failure(*id, -32602, "Unknown tool: " + tool);
    json result = call_tool(tool, arguments);
    if (result.is_object()) encode_texts(result);
    return success(*id, std::move(result));
  }
  return failure(*id, -32601, "Method not found: " + name);
}

RpcAnswer answer_mcp_body(std::string_view body, const ToolCaller& call_tool) {
  json parsed;
  try {
    parsed = json::parse(body.begin(), body.end(), [](int depth, json::parse_event_t, json&) {
      if (depth > max_nesting) throw TooDeep{};
      return true;
    });
  } catch (const json::parse_error& error) {
    return {200, compact_json(failure(nullptr, -32700, "Parse error: " + parse_fault(error)))};
  } catch (const TooDeep&) {
    return {200, compact_json(failure(nullptr, -32700,
                                      "Parse error: nesting deeper than " + std::to_string(max_nesting) + " levels"))};
  }

  if (!parsed.is_array()) {
    auto answer = dispatch_mcp_message(parsed, call_tool);
    if (!answer) return {};
    return {200, compact_json(*answer)};
  }
  json answers = json::array();
  for (const json& message : parsed) {
    if (auto answer = dispatch_mcp_message(message, call_tool)) answers.push_back(std::move(*answer));
  }
  if (answers.empty()) return {};
  return {200, compact_json(answers)};
}

}  // namespace varqel::mcp
