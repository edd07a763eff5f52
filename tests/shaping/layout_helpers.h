// Running layout_text in tests and reading its answer.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shaping/layout_text.h"

namespace varqel::test {

inline nlohmann::json lay_out(const shaping::LayoutRequest& request) {
  const framework::InvokeAnswer answer = shaping::answer_layout(request);
  EXPECT_EQ(answer.kind, framework::InvokeAnswer::Kind::Json) << answer.body;
  if (answer.kind != framework::InvokeAnswer::Kind::Json) return nlohmann::json::object();
  return nlohmann::json::parse(answer.body);
}

// The layout in the request's fonts only, without the program's stand-ins, as JSON.
inline nlohmann::json lay_out_in_own_font(const shaping::LayoutRequest& request) {
  const auto result = shaping::lay_out_text(request);
  EXPECT_TRUE(result.has_value());
  if (!result) return nlohmann::json::object();
  return nlohmann::json::parse(shaping::layout_result_json(*result));
}

inline float number(const nlohmann::json& value) { return value.get<float>(); }

}  // namespace varqel::test
