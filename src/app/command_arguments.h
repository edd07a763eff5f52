// How a command declares its arguments and how a body receives them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/arguments.h"
#include "framework/invoke.h"

namespace varqel::app {

using framework::ArgumentDeclaration;
using framework::ArgumentType;
using framework::ArgumentValue;
namespace arg = framework::arg;

// The C++ type a command's body takes for each kind of argument.
template <class T> struct argument_type_of;
template <> struct argument_type_of<std::string> { static constexpr auto value = ArgumentType::Text; };
template <> struct argument_type_of<std::optional<std::string>> { static constexpr auto value = ArgumentType::OptionalText; };
template <> struct argument_type_of<std::vector<std::uint8_t>> { static constexpr auto value = ArgumentType::Bytes; };
template <> struct argument_type_of<std::vector<std::string>> { static constexpr auto value = ArgumentType::TextList; };
template <> struct argument_type_of<float> { static constexpr auto value = ArgumentType::Number; };
template <> struct argument_type_of<std::optional<float>> { static constexpr auto value = ArgumentType::OptionalNumber; };
template <> struct argument_type_of<bool> { static constexpr auto value = ArgumentType::Flag; };
template <> struct argument_type_of<std::uint16_t> { static constexpr auto value = ArgumentType::U16; };
template <> struct argument_type_of<std::uint32_t> { static constexpr auto value = ArgumentType::U32; };
template <> struct argument_type_of<std::uint64_t> { static constexpr auto value = ArgumentType::U64; };
template <> struct argument_type_of<nlohmann::json> { static constexpr auto value = ArgumentType::AnyJson; };
template <> struct argument_type_of<std::optional<std::vector<std::uint32_t>>> {
  static constexpr auto value = ArgumentType::OptionalU32List;
};

template <class T>
T take_argument(ArgumentValue& value) {
  if constexpr (std::is_same_v<T, std::optional<std::string>> || std::is_same_v<T, std::optional<float>> ||
                std::is_same_v<T, std::optional<std::vector<std::uint32_t>>>) {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    return std::move(std::get<typename T::value_type>(value));
  } else if constexpr (std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t>) {
    return static_cast<T>(std::get<std::uint64_t>(value));  // the decoder checked the range
  } else {
    return std::move(std::get<T>(value));
  }
}

template <class> struct body_signature;
template <class... P>
struct body_signature<framework::InvokeAnswer (*)(P...)> {
  using parameters = std::tuple<std::remove_cvref_t<P>...>;
};
template <class... P>
struct body_signature<framework::InvokeAnswer (*)(P...) noexcept> : body_signature<framework::InvokeAnswer (*)(P...)> {};

template <auto Function>
inline constexpr auto body_parameter_types = []<std::size_t... I>(std::index_sequence<I...>) {
  using Parameters = typename body_signature<decltype(Function)>::parameters;
  return std::array<ArgumentType, sizeof...(I)>{argument_type_of<std::tuple_element_t<I, Parameters>>::value...};
}(std::make_index_sequence<std::tuple_size_v<typename body_signature<decltype(Function)>::parameters>>{});

enum class Runs : std::uint8_t {
  Main,   // to its end on the calling thread
  Async,  // as a task on the worker pool; arguments are decoded there too
};

// A command's body: a function taking the decoded arguments in declaration order, and
// where it runs.
struct CommandBody {
  framework::InvokeAnswer (*call)(std::vector<ArgumentValue>&& values) = nullptr;
  std::span<const ArgumentType> parameter_types;
  Runs runs = Runs::Main;
};

// Wraps `framework::InvokeAnswer f(T1, T2, ...)` as a body; the table checks at compile
// time that T1, T2, ... match the command's declared argument types.
template <auto Function>
constexpr CommandBody body(Runs runs = Runs::Main) {
  return {[](std::vector<ArgumentValue>&& values) {
            using Parameters = typename body_signature<decltype(Function)>::parameters;
            return [&]<std::size_t... I>(std::index_sequence<I...>) {
              return Function(take_argument<std::tuple_element_t<I, Parameters>>(values[I])...);
            }(std::make_index_sequence<std::tuple_size_v<Parameters>>{});
          },
          body_parameter_types<Function>, runs};
}

}  // namespace varqel::app
