// Layout answers of a fixed corpus (Urdu prose and mixed Urdu, English and digits, in two
// fonts, with and without stand-ins, at several widths and alignments) reduced to one
// digest each: the answers must stay byte for byte what they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/urdu_prose.h"
#include "fonts/font_files.h"
#include "shaping/layout_text.h"

namespace varqel::test {

inline const std::string kMixedParagraphs =
    "سال 2024 میں کتاب Urdu ہے اور قیمت ۱۲۳۴ روپے تھی۔ (نوٹ: یہ 3.14 نہیں) بلکہ 1,000 ہے!\n"
    "Latin words, then اردو الفاظ, then 42 again.\n"
    "  دو  خالی  جگہیں  اور  ٹیب\tکے  ساتھ  \n"
    "\n"
    "مہنگائی ۲۵ فیصد بڑھی؛ رپورٹ (PDF, 12 MB) ویب سائٹ www.example.org پر ہے۔";

// FNV-1a over the answer, written in hex beside its length.
inline std::string answer_digest(std::string_view answer) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : answer) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  char text[40];
  std::snprintf(text, sizeof text, "%016llx:%zu", static_cast<unsigned long long>(hash), answer.size());
  return text;
}

// One line per case: "<font> <text> <width> <align> <stand-ins> <digest>".
inline std::vector<std::string> layout_corpus_digests(std::span<const fonts::Bytes> stand_ins) {
  std::vector<std::string> lines;
  const std::string_view texts[] = {kUrduProse, kMixedParagraphs};
  for (const std::string* path : {&kNastaliq, &kNaskh}) {
    const auto font = read_font_file(*path);
    for (std::size_t t = 0; t < std::size(texts); ++t) {
      for (const float width : {150.0f, 333.3f, 600.0f}) {
        for (const char* align : {"justify", "right", "center"}) {
          for (const bool with_stand_ins : {false, true}) {
            shaping::LayoutRequest request{texts[t], font, 28, width, std::string(align), std::nullopt,
                                           std::nullopt, std::nullopt};
            if (with_stand_ins) request.stand_in_fonts.assign(stand_ins.begin(), stand_ins.end());
            const auto result = shaping::lay_out_text(request);
            const std::string digest = result ? answer_digest(shaping::layout_result_json(*result)) : "unreadable";
            lines.push_back(path->substr(path->rfind('/') + 1) + " " + std::to_string(t) + " " +
                            std::to_string(static_cast<int>(width * 10)) + " " + align + " " +
                            (with_stand_ins ? "stand-ins" : "alone") + " " + digest);
          }
        }
      }
    }
  }
  return lines;
}

}  // namespace varqel::test
