// One shaping of a whole paragraph, from which lines and their widths are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shaping/direction_runs.h"
#include "shaping/kashida.h"
#include "shaping/line_shaping.h"
#include "shaping/loaded_font.h"

namespace varqel::shaping {

// The paragraph is resolved and shaped once, run by run. A part of it is read from that
// shaping when, bidi-resolved as a line of its own, it splits into the paragraph's runs cut
// to it and HarfBuzz marks both ends safe to break; otherwise the part is shaped on its own.
// Either way the answer is the one shape_line and measure_text_width give for the part alone.
class ParagraphShaping {
 public:
  // Words shaped for kashida trials, kept by their text: one layout's paragraphs may share
  // them (every paragraph in the same font), and a word that recurs with the same tatweels
  // is then shaped once.
  struct WordShapings;

  ParagraphShaping(const LoadedFont& font, std::string_view paragraph, float scale,
                   std::shared_ptr<WordShapings> words = nullptr);
  // A store of its own for each layout, which it gives to each of its paragraphs.
  static std::shared_ptr<WordShapings> make_word_shapings();

  float width(std::size_t start, std::size_t end) const;
  ShapedLine line(std::size_t start, std::size_t end) const;

  // Widths of kashida trials of the line paragraph[start, end): the line with tatweels
  // inserted between two right-to-left letters. When the line is one run read from the
  // paragraph, only the words that took tatweels are shaped again, each with the spaces
  // around it, and their new widths replace the old; HarfBuzz must mark the word's edges
  // safe in both shapings, else the whole trial is shaped. A word is shaped with the spaces
  // around it and nothing beyond them, so the same word with the same tatweels is shaped
  // once, whatever line or trial it comes back in.
  // The stretched line chosen is put together the same way from the paragraph's glyphs and
  // the words' own.
  KashidaTrials kashida_trials(std::size_t start, std::size_t end) const;

 private:
  enum class Boundary : std::uint8_t { inside_cluster, safe, unsafe };
  struct Run {
    DirectionRun range;
    std::vector<ShapedGlyph> glyphs;  // visual order
    bool clusters_in_order = false;   // clusters only fall (right to left) or only rise along the glyphs
    // The glyphs whose clusters lie in [from, to), and, when their clusters are not in order, the others too.
    std::span<const ShapedGlyph> glyphs_of(std::size_t from, std::size_t to) const;
  };

  bool cut_safely(std::size_t start, std::size_t end) const;
  bool same_runs(std::size_t start, std::size_t end, const DirectionRuns& own) const;
  DirectionRuns own_runs(std::size_t start, std::size_t end) const;
  bool safe_cut(std::size_t at) const;
  std::optional<std::int64_t> advance_with_own_end(std::size_t start, std::size_t end) const;
  std::vector<Run>::const_iterator run_at(std::size_t at) const;
  struct ShapedWord;
  struct StretchedWord;
  struct LastTrial;
  static bool stretched_words(std::string_view line, std::string_view trial, std::vector<StretchedWord>& words);
  bool safe_in_line(std::size_t start, std::string_view line, std::size_t at) const;
  std::optional<std::int64_t> trial_advance(std::size_t start, std::string_view line, const DirectionRun& run,
                                            std::string_view trial, LastTrial& last) const;
  std::optional<ShapedLine> stretched_line(std::size_t start, std::string_view line, const DirectionRun& run,
                                           std::string_view stretched, const LastTrial& last) const;
  const ShapedWord* word_shaping(std::size_t start, std::string_view line, const DirectionRun& run,
                                 std::string_view trial, const StretchedWord& word) const;

  const LoadedFont& font_;
  std::string_view paragraph_;
  float scale_;
  ParagraphDirections directions_;
  std::vector<Run> runs_;                      // logical order
  std::vector<std::int64_t> advance_before_;  // per byte offset: advances of the glyphs of earlier clusters
  std::vector<Boundary> boundary_;             // per byte offset
  std::shared_ptr<WordShapings> words_;
};

}  // namespace varqel::shaping
