/*
 * Turns the body of a page call into the typed values a command declares, or into one sentence
 * refusing the call. Arguments hands the body to decode_arguments, which streams the JSON text
 * through ArgumentCollector and then walks the declarations to pick out values or the refusal.
 * Both sides meet in the slots, one per declaration and at the same index. A value of the wrong
 * type only marks its slot as failed and parsing goes on, because the refusal must follow
 * declaration order and not the order of the text. Bad JSON and excessive nesting stop the parse
 * at once.
 */
#include "framework/arguments.h"

#include <cmath>
#include <limits>
#include <optional>

#include "framework/mismatch_text.h"

namespace varqel::framework {

namespace {

using Kind = FoundValue::Kind;

// What the page sent for one declared key.
struct Slot {
  // Given also covers an explicit null for an optional argument; the value then stays
  // std::monostate, just as for an absent one. Absent matters only for required arguments, which
  // are refused for it.
  enum class State { Absent, Given, Failed };
  State state = State::Absent;
  ArgumentValue value;
  std::string detail;  // why it failed
};

// Completes the mismatch sentences. An optional type shares the wording of its required form, and
// list types name only the container here; the wording for a wrong element comes from
// element_expected.
std::string_view expected_text(ArgumentType type) {
  switch (type) {
    case ArgumentType::Text:
    case ArgumentType::OptionalText: return "a string";
    case ArgumentType::Bytes:
    case ArgumentType::TextList:
    case ArgumentType::OptionalTextList:
    case ArgumentType::OptionalU32List: return "a sequence";
    case ArgumentType::Number:
    case ArgumentType::OptionalNumber: return "f32";
    case ArgumentType::Flag:
    case ArgumentType::OptionalFlag: return "a boolean";
    case ArgumentType::U16: return "u16";
    case ArgumentType::U32: return "u32";
    case ArgumentType::U64: return "u64";
    case ArgumentType::I64: return "i64";
    case ArgumentType::AnyJson:
    case ArgumentType::OptionalAnyJson: return "any valid JSON value";
  }
  return {};
}

bool is_number(Kind kind) { return kind == Kind::Unsigned || kind == Kind::Signed || kind == Kind::Float; }

// Call it only after is_number has accepted the kind: the default branch reads float_value
// whatever the kind is.
float as_float(const FoundValue& found) {
  switch (found.kind) {
    case Kind::Unsigned: return static_cast<float>(found.unsigned_value);
    case Kind::Signed: return static_cast<float>(found.signed_value);
    default: return static_cast<float>(found.float_value);
  }
}

// An unsigned integer no larger than `max`, or the mismatch text.
std::optional<std::string> unsigned_mismatch(const FoundValue& found, std::uint64_t max, std::string_view expected) {
  // An empty result means the value fits. With a max of 65535, the number 70000 and the number -1
  // are both an invalid value, since they are integers out of range, while 1.5 or a string is an
  // invalid type. A "-0" arrives as a float and so is an invalid type too.
  if (found.kind == Kind::Unsigned && found.unsigned_value <= max) return std::nullopt;
  if (found.kind == Kind::Unsigned || found.kind == Kind::Signed) return invalid_value(found, expected);
  return invalid_type(found, expected);
}

// A signed integer of 64 bits, or the mismatch text.
std::optional<std::string> signed_mismatch(const FoundValue& found) {
  if (found.kind == Kind::Signed) return std::nullopt;
  // The parser reports integers without a minus sign as unsigned, so a positive i64 arrives here.
  // 9223372036854775807 passes, and 9223372036854775808 is refused as an invalid value by the next
  // line.
  if (found.kind == Kind::Unsigned && found.unsigned_value <= std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  if (found.kind == Kind::Unsigned) return invalid_value(found, "i64");
  return invalid_type(found, "i64");
}

bool is_any_json(ArgumentType type) { return type == ArgumentType::AnyJson || type == ArgumentType::OptionalAnyJson; }
bool is_text_list(ArgumentType type) { return type == ArgumentType::TextList || type == ArgumentType::OptionalTextList; }

// The default is the limit for U64, where the kind check alone decides. The U32 limit also serves
// the elements of an OptionalU32List.
std::uint64_t max_of(ArgumentType type) {
  switch (type) {
    case ArgumentType::U16: return std::numeric_limits<std::uint16_t>::max();
    case ArgumentType::U32: return std::numeric_limits<std::uint32_t>::max();
    default: return std::numeric_limits<std::uint64_t>::max();
  }
}

// Moves the text out of the parser's string instead of copying it, so a String must come with a
// non-null pointer and the text cannot be read again afterwards. Other kinds may pass null.
nlohmann::json to_json(FoundValue& found, std::string* string) {
  switch (found.kind) {
    case Kind::Boolean: return found.boolean;
    case Kind::Unsigned: return found.unsigned_value;
    case Kind::Signed: return found.signed_value;
    case Kind::Float: return found.float_value;
    case Kind::String: return std::move(*string);
    default: return nullptr;
  }
}

// SAX handler over the whole body. Top-level values of declared keys are converted as they
// stream past; everything else is skipped without being stored.
class ArgumentCollector {
 public:
  // Keeps a view of the declarations and a reference to the body, so both must outlive the
  // collector. The callbacks below return true to go on parsing and false to stop it.
  ArgumentCollector(std::span<const ArgumentDeclaration> arguments, const InvokeBody& body)
      : arguments_(arguments), body_(body), slots_(arguments.size()) {}

  std::vector<Slot>& slots() { return slots_; }
  const std::string& parse_error() const { return parse_error_; }
  bool too_deep() const { return too_deep_; }

  bool null() { return scalar({Kind::Null}, nullptr); }
  bool boolean(bool value) { return scalar({.kind = Kind::Boolean, .boolean = value}, nullptr); }
  // Called only for numbers written with a minus sign, so 0 here is "-0", which is read as
  // the float -0.0 (it is no non-negative integer).
  bool number_integer(std::int64_t value) {
    if (value == 0) return scalar({.kind = Kind::Float, .float_value = -0.0}, nullptr);
    return scalar({.kind = Kind::Signed, .signed_value = value}, nullptr);
  }
  bool number_unsigned(std::uint64_t value) {
    return scalar({.kind = Kind::Unsigned, .unsigned_value = value}, nullptr);
  }
  bool number_float(double value, const std::string&) {
    return scalar({.kind = Kind::Float, .float_value = value}, nullptr);
  }
  bool string(std::string& value) {
    // A string that the body resolves to a byte part is handled as those bytes and never as text,
    // even where the argument is declared as text.
    if (const std::string* bytes = body_.part(value)) return byte_part(*bytes);
    return scalar({.kind = Kind::String, .string = value}, &value);
  }
  bool binary(nlohmann::json::binary_t&) { return true; }  // JSON text never holds binary values
  bool start_object(std::size_t) { return open(Kind::Map); }
  bool start_array(std::size_t) { return open(Kind::Sequence); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& key) {
    // Keys inside a skipped container mean nothing here. Without this check a nested key that
    // shares a declared name would overwrite that argument's slot.
    if (skip_from_ != 0) return true;
    if (tree_from_ != 0) {
      // One pending key is enough for any depth: add_to_tree uses it as soon as the value starts,
      // before a nested object can bring its own keys.
      pending_key_ = std::move(key);
      return true;
    }
    // With neither skipping nor tree building under way, the key belongs to the outermost object,
    // as every object further in is either skipped or built as a tree.
    select_target(key);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) {
    std::string_view text = error.what();
    if (const auto end = text.find("] "); text.starts_with("[json.exception") && end != text.npos) text.remove_prefix(end + 2);
    parse_error_ = text;
    return false;
  }

 private:
  // The top-level key names the slot that its value goes to; a repeated key starts afresh.
  void select_target(std::string_view key) {
    // Cleared first, so that the value after an undeclared key finds no target and is ignored.
    target_ = nullptr;
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
      if (arguments_[i].key == key) {
        target_ = &slots_[i];
        target_type_ = arguments_[i].type;
        *target_ = Slot{Slot::State::Given, {}, {}};
      }
    }
  }

  void fail(std::string detail) {
    // The first failure of a value is the one reported: in a byte list [300, "x"] the detail is
    // about 300. Clearing the value below also drops the elements collected before it. Needs a
    // target.
    if (target_->state == Slot::State::Failed) return;
    target_->state = Slot::State::Failed;
    target_->value = {};
    target_->detail = std::move(detail);
  }

  bool scalar(FoundValue found, std::string* string) {
    if (skip_from_ != 0) return true;
    if (tree_from_ != 0) {
      add_to_tree(to_json(found, string));
      return true;
    }
    // Depth 1 is directly inside the outermost object, so this scalar is a whole argument; at
    // depth 2 it can only be an element of a list being read. A scalar standing alone as the body
    // has depth 0 and matches neither, which leaves every key absent.
    if (depth_ == 1 && target_ != nullptr) {
      accept_value(found, string);
      target_ = nullptr;
    } else if (in_sequence_ && depth_ == 2) {
      accept_element(found, string);
    }
    return true;
  }

  // A byte array sent beside the JSON reads as the array of numbers it stands for.
  bool byte_part(const std::string& bytes) {
    if (skip_from_ != 0) return true;
    if (tree_from_ != 0 || (depth_ == 1 && target_ != nullptr && is_any_json(target_type_))) {
      nlohmann::json numbers = nlohmann::json::array();
      for (const char byte : bytes) numbers.push_back(static_cast<std::uint8_t>(byte));
      if (tree_from_ != 0) {
        add_to_tree(std::move(numbers));
      } else {
        target_->value = std::move(numbers);
        target_ = nullptr;
      }
      return true;
    }
    if (depth_ == 1 && target_ != nullptr) {
      if (target_type_ == ArgumentType::Bytes) {
        // The bytes are copied over in one go, without passing through accept_element, since a
        // char of a byte part cannot exceed the u8 range.
        target_->value = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
      } else {
        fail(invalid_type({Kind::Sequence}, expected_text(target_type_)));
      }
      target_ = nullptr;
    } else if (in_sequence_ && depth_ == 2 && target_ != nullptr) {
      // A byte part counts as a nested sequence, which no list type accepts as an element.
      fail(invalid_type({Kind::Sequence}, element_expected()));
    }
    return true;
  }

  bool open(Kind kind) {
    ++depth_;
    // Checked before the skip test, so nesting inside ignored values counts against the limit as
    // well. The outermost object is level 1. Returning false ends the parse without a parse_error
    // call, which is why too_deep_ records the reason.
    if (depth_ > kMaxArgumentNesting) {
      too_deep_ = true;
      return false;
    }
    if (skip_from_ != 0) return true;
    if (tree_from_ != 0) {
      add_to_tree(kind == Kind::Map ? nlohmann::json::object() : nlohmann::json::array());
      return true;
    }
    if (depth_ == 1) {
      if (kind != Kind::Map) skip_from_ = depth_;  // not an object: every key is absent
      return true;
    }
    if (depth_ == 2 && target_ != nullptr) return open_value(kind);
    // A container inside a list, as in [[1]] for a byte list, fails the argument; it is then
    // skipped as a whole, so its contents are not taken for elements.
    if (depth_ == 3 && in_sequence_ && target_ != nullptr) {
      fail(invalid_type({kind}, element_expected()));
    }
    // Also reached for the value of an undeclared key, which has no target and is passed over
    // until its closing bracket.
    skip_from_ = depth_;
    return true;
  }

  bool open_value(Kind kind) {
    if (is_any_json(target_type_)) {
      tree_from_ = depth_;
      // The root is stored here and not through add_to_tree, because it has no parent. The path is
      // reset to the root alone, whatever an earlier tree left in it.
      tree_ = kind == Kind::Map ? nlohmann::json::object() : nlohmann::json::array();
      tree_path_.assign(1, &tree_);
      return true;
    }
    const bool sequence_type = target_type_ == ArgumentType::Bytes || is_text_list(target_type_) ||
                               target_type_ == ArgumentType::OptionalU32List;
    if (sequence_type && kind == Kind::Sequence) {
      // The empty list is put in place before any element arrives, so [] decodes to an empty list
      // and not to std::monostate, and accept_element finds the alternative that its std::get asks
      // for.
      in_sequence_ = true;
      if (target_type_ == ArgumentType::Bytes) {
        target_->value = std::vector<std::uint8_t>();
      } else if (target_type_ == ArgumentType::OptionalU32List) {
        target_->value = std::vector<std::uint32_t>();
      } else {
        target_->value = std::vector<std::string>();
      }
      return true;
    }
    fail(invalid_type({kind}, expected_text(target_type_)));
    // The slot has failed, but the container still has to be read to its end; skipping keeps its
    // keys and elements away from the other arguments.
    skip_from_ = depth_;
    return true;
  }

  bool close() {
    // Compared while depth_ still counts the container that is closing, hence the decrement at the
    // very end. Only the container that began the skipping ends it; those nested inside have a
    // greater depth and leave skip_from_ alone.
    if (skip_from_ == depth_) skip_from_ = 0;
    if (skip_from_ == 0 && tree_from_ != 0) {
      tree_path_.pop_back();
      // The root of the tree is closing, so the finished value moves into its slot and the
      // collector goes back to reading top-level keys.
      if (tree_from_ == depth_) {
        target_->value = std::move(tree_);
        tree_from_ = 0;
        target_ = nullptr;
      }
    } else if (skip_from_ == 0 && in_sequence_ && depth_ == 2) {
      in_sequence_ = false;
      target_ = nullptr;
    } else if (skip_from_ == 0 && depth_ == 2) {
      target_ = nullptr;  // the end of a value that failed
    }
    --depth_;
    return true;
  }

  void add_to_tree(nlohmann::json value) {
    // The pointers in tree_path_ stay valid because only the last container grows: a reallocation
    // there moves its own elements and none of the containers that enclose it.
    nlohmann::json& parent = *tree_path_.back();
    const bool container = value.is_structured();
    nlohmann::json* added;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      added = &parent.back();
    } else {
      // A key repeated within one object replaces the earlier value, so the last one counts.
      added = &(parent[pending_key_] = std::move(value));
    }
    if (container) tree_path_.push_back(added);
  }

  std::string_view element_expected() const {
    switch (target_type_) {
      case ArgumentType::Bytes: return "u8";
      case ArgumentType::OptionalU32List: return "u32";
      default: return "a string";
    }
  }

  void accept_value(FoundValue& found, std::string* string) {
    const ArgumentType type = target_type_;
    // Must come before the type checks, which would refuse null. For OptionalAnyJson it means that
    // null and an absent key look the same to the command; a required AnyJson keeps null as a JSON
    // value.
    if (is_optional(type) && found.kind == Kind::Null) return;  // stays std::monostate
    switch (type) {
      case ArgumentType::Text:
      case ArgumentType::OptionalText:
        if (found.kind != Kind::String) return fail(invalid_type(found, expected_text(type)));
        target_->value = std::move(*string);
        return;
      case ArgumentType::Number:
      case ArgumentType::OptionalNumber: {
        if (!is_number(found.kind)) return fail(invalid_type(found, expected_text(type)));
        // A number beyond the 32-bit range would become infinity.
        const float number = as_float(found);
        if (!std::isfinite(number)) return fail(invalid_value(found, "a finite f32"));
        target_->value = number;
        return;
      }
      case ArgumentType::Flag:
      case ArgumentType::OptionalFlag:
        if (found.kind != Kind::Boolean) return fail(invalid_type(found, expected_text(type)));
        target_->value = found.boolean;
        return;
      case ArgumentType::U16:
      case ArgumentType::U32:
      case ArgumentType::U64:
        if (auto mismatch = unsigned_mismatch(found, max_of(type), expected_text(type))) return fail(*mismatch);
        // U16 and U32 are stored as 64-bit values too, so a reader asks the variant for
        // std::uint64_t whichever width was declared; the range has been checked by now.
        target_->value = found.unsigned_value;
        return;
      case ArgumentType::I64:
        if (auto mismatch = signed_mismatch(found)) return fail(*mismatch);
        // The cast cannot overflow: signed_mismatch let an unsigned number through only up to the
        // largest std::int64_t.
        target_->value = found.kind == Kind::Signed ? found.signed_value : static_cast<std::int64_t>(found.unsigned_value);
        return;
      case ArgumentType::AnyJson:
      case ArgumentType::OptionalAnyJson:
        target_->value = to_json(found, string);
        return;
      case ArgumentType::Bytes:
      case ArgumentType::TextList:
      case ArgumentType::OptionalTextList:
      case ArgumentType::OptionalU32List:
        // A scalar where a list is declared is refused; a single string is not taken as a list of
        // one.
        return fail(invalid_type(found, expected_text(type)));
    }
  }

  void accept_element(FoundValue& found, std::string* string) {
    // After a failure the slot holds std::monostate, so the std::get calls below would throw. The
    // remaining elements are read and dropped until the list closes.
    if (target_->state == Slot::State::Failed) return;
    if (target_type_ == ArgumentType::Bytes) {
      if (auto mismatch = unsigned_mismatch(found, 255, "u8")) return fail(*mismatch);
      std::get<std::vector<std::uint8_t>>(target_->value).push_back(static_cast<std::uint8_t>(found.unsigned_value));
    } else if (target_type_ == ArgumentType::OptionalU32List) {
      if (auto mismatch = unsigned_mismatch(found, max_of(ArgumentType::U32), "u32")) return fail(*mismatch);
      std::get<std::vector<std::uint32_t>>(target_->value).push_back(static_cast<std::uint32_t>(found.unsigned_value));
    } else {
      if (found.kind != Kind::String) return fail(invalid_type(found, "a string"));
      std::get<std::vector<std::string>>(target_->value).push_back(std::move(*string));
    }
  }

  std::span<const ArgumentDeclaration> arguments_;
  const InvokeBody& body_;
  // Sized once in the constructor and not resized afterwards, since target_ points into it.
  std::vector<Slot> slots_;
  std::string parse_error_;
  bool too_deep_ = false;

  int depth_ = 0;             // containers open at this point of the text
  int skip_from_ = 0;         // > 0: skipping the container opened at this depth
  Slot* target_ = nullptr;    // the slot of the top-level value being read
  // Meaningful only while target_ is set; select_target writes the two together.
  ArgumentType target_type_ = ArgumentType::Text;
  bool in_sequence_ = false;  // reading the elements of a byte array or a list of text

  int tree_from_ = 0;  // > 0: building an any-JSON value opened at this depth
  nlohmann::json tree_;
  // Pointers into tree_, starting at its root; add_to_tree puts the next value into the last one.
  std::vector<nlohmann::json*> tree_path_;
  std::string pending_key_;
};

std::string too_deep_detail() {
  return "the arguments are nested more than " + std::to_string(kMaxArgumentNesting) + " levels deep";
}

// The first declaration marked byte_payload wins. Null means that the command takes no byte body,
// and decode_arguments then refuses one.
const ArgumentDeclaration* byte_payload_of(std::span<const ArgumentDeclaration> arguments) {
  for (const ArgumentDeclaration& declared : arguments) {
    if (declared.byte_payload) return &declared;
  }
  return nullptr;
}

}  // namespace

std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail) {
  std::string sentence = "invalid args `";
  sentence.append(key).append("` for command `").append(command).append("`: ").append(detail);
  return sentence;
}

DecodedArguments decode_arguments(std::string_view command, std::span<const ArgumentDeclaration> arguments,
                                  const InvokeBody& body) {
  DecodedArguments decoded;
  // A command without arguments accepts any body, even malformed JSON, because the body is not
  // looked at.
  if (arguments.empty()) return decoded;
  // A fault of the whole body belongs to no single argument, so those refusals name the first
  // declared key. The early return above ensures there is one.
  const std::string_view first_key = arguments.front().key;
  // A byte body is the payload argument; the other arguments come beside it.
  const ArgumentDeclaration* payload = body.is_json ? nullptr : byte_payload_of(arguments);
  if (!body.is_json && payload == nullptr) {
    decoded.error = invalid_args(first_key, command,
                                 "command " + std::string(command) + " expected a value for key " +
                                     std::string(first_key) + " but the IPC call used a bytes payload");
    return decoded;
  }
  const std::string& named = body.is_json ? body.data : body.named_args;

  ArgumentCollector collector(arguments, body);
  // An empty body is no object at all: every required key is then missing.
  if (!named.empty() &&
      !nlohmann::json::sax_parse(named.data(), named.data() + named.size(), &collector)) {
    // Two causes end the parse early: the nesting limit, which leaves parse_error_ empty, and bad
    // JSON. The depth flag therefore picks the sentence.
    decoded.error = invalid_args(first_key, command,
                                 collector.too_deep() ? too_deep_detail()
                                                      : "the arguments are not valid JSON: " + collector.parse_error());
    return decoded;
  }

  std::vector<Slot>& slots = collector.slots();
  decoded.values.reserve(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const ArgumentDeclaration& declared = arguments[i];
    Slot& slot = slots[i];
    // Compares addresses, not keys, as payload points into this same span; for a JSON body it is
    // null and matches nothing. The byte body replaces whatever the named arguments held under
    // that key, including a failure, because this runs before the state is checked.
    if (&declared == payload) {
      std::vector<std::uint8_t> bytes(body.data.begin(), body.data.end());
      slot = is_any_json(declared.type) ? Slot{Slot::State::Given, nlohmann::json::binary(std::move(bytes)), {}}
                                        : Slot{Slot::State::Given, std::move(bytes), {}};
    }
    if (slot.state == Slot::State::Failed) {
      decoded.error = invalid_args(declared.key, command, slot.detail);
    } else if (slot.state == Slot::State::Absent && !is_optional(declared.type)) {
      decoded.error = invalid_args(declared.key, command,
                                   "command " + std::string(command) + " missing required key " +
                                       std::string(declared.key));
    }
    // Stops at the first refused declaration. If the first and third arguments are both wrong, the
    // sentence is about the first, even when the page sent the third one earlier. The values
    // gathered so far are dropped, so a refusal comes with none.
    if (!decoded.ok()) {
      decoded.values.clear();
      return decoded;
    }
    // Runs for every accepted declaration, also for an absent optional one, whose std::monostate
    // holds its place. Arguments::value relies on these matching indexes.
    decoded.values.push_back(std::move(slot.value));
  }
  return decoded;
}

Arguments::Arguments(std::string_view command, std::span<const ArgumentDeclaration> declared, const InvokeBody& body)
    : command_(command), declared_(declared) {
  // declared_ is a view, so the declarations must outlive this object. Once construction succeeds,
  // values_ has exactly one entry per declaration.
  DecodedArguments decoded = decode_arguments(command, declared, body);
  if (!decoded.ok()) throw CommandError(decoded.error);
  values_ = std::move(decoded.values);
}

const ArgumentValue& Arguments::value(std::string_view key) const {
  for (std::size_t i = 0; i < declared_.size(); ++i) {
    if (declared_[i].key == key) return values_[i];
  }
  // Asking for a key that was not declared is a mistake in the command and not in the page's call,
  // hence std::logic_error and not CommandError.
  throw std::logic_error("command " + command_ + " reads the undeclared argument " + std::string(key));
}

const nlohmann::json& Arguments::json(std::string_view key) const {
  // Static because the method returns a reference: the shared null must outlive the call. An
  // argument declared with a type other than the JSON ones makes std::get throw
  // std::bad_variant_access.
  static const nlohmann::json none;
  const ArgumentValue& found = value(key);
  return std::holds_alternative<std::monostate>(found) ? none : std::get<nlohmann::json>(found);
}

// Lets a command refuse a value that decoded well but does not suit it, in the same sentence form
// as the reader's own refusals.
void Arguments::fail(std::string_view key, std::string_view detail) const {
  throw CommandError(invalid_args(key, command_, detail));
}

}  // namespace varqel::framework
