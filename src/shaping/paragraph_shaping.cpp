#include "shaping/paragraph_shaping.h"

#include <algorithm>

#include "shaping/shaper.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

bool starts_before(const DirectionRun& a, const DirectionRun& b) { return a.start < b.start; }

}  // namespace

ParagraphShaping::ParagraphShaping(const LoadedFont& font, std::string_view paragraph, float scale)
    : font_(font),
      paragraph_(paragraph),
      scale_(scale),
      advance_before_(paragraph.size() + 1, 0),
      boundary_(paragraph.size() + 1, Boundary::inside_cluster) {
  std::vector<DirectionRun> ranges = split_direction_runs(paragraph).visual;
  std::sort(ranges.begin(), ranges.end(), starts_before);
  std::vector<std::int64_t> advance_at(paragraph.size() + 1, 0);
  for (const DirectionRun& range : ranges) {
    Run run{range, shape_run(font, paragraph, request_for(range)).glyphs};
    for (const ShapedGlyph& glyph : run.glyphs) {
      advance_at[glyph.cluster] += glyph.x_advance;
      Boundary& boundary = boundary_[glyph.cluster];
      if (glyph.unsafe_to_break) boundary = Boundary::unsafe;
      else if (boundary == Boundary::inside_cluster) boundary = Boundary::safe;
    }
    runs_.push_back(std::move(run));
  }
  for (std::size_t at = 0; at < paragraph.size(); ++at) advance_before_[at + 1] = advance_before_[at] + advance_at[at];
}

std::vector<ParagraphShaping::Run>::const_iterator ParagraphShaping::run_at(std::size_t at) const {
  return std::upper_bound(runs_.begin(), runs_.end(), at,
                          [](std::size_t offset, const Run& run) { return offset < run.range.end; });
}

// A cut inside a run needs a cluster that starts there and that HarfBuzz marks safe; at a
// run's edge the paragraph's run was shaped from there anyway.
bool ParagraphShaping::safe_cut(std::size_t at) const {
  const auto run = run_at(at);
  if (run == runs_.end() || at <= run->range.start) return true;
  return boundary_[at] == Boundary::safe;
}

bool ParagraphShaping::cut_safely(std::size_t start, std::size_t end) const { return safe_cut(start) && safe_cut(end); }

// The part, bidi-resolved as a line of its own, must give the paragraph's runs cut to it.
bool ParagraphShaping::same_runs(std::size_t start, std::size_t end, const DirectionRuns& own) const {
  std::vector<DirectionRun> pieces = own.visual;
  std::sort(pieces.begin(), pieces.end(), starts_before);
  auto run = run_at(start);
  for (const DirectionRun& piece : pieces) {
    if (run == runs_.end()) return false;
    const DirectionRun& range = run->range;
    if (piece.start + start != std::max(range.start, start) || piece.end + start != std::min(range.end, end) ||
        piece.rtl != range.rtl || piece.script != range.script)
      return false;
    ++run;
  }
  return true;
}

float ParagraphShaping::width(std::size_t start, std::size_t end) const {
  if (start == end) return 0.0f;
  const std::string_view part = paragraph_.substr(start, end - start);
  if (cut_safely(start, end) && same_runs(start, end, split_direction_runs(part)))
    return units_to_pixels(advance_before_[end] - advance_before_[start], scale_);
  return measure_text_width(font_, part, scale_);
}

ShapedLine ParagraphShaping::line(std::size_t start, std::size_t end) const {
  const std::string_view part = paragraph_.substr(start, end - start);
  if (!cut_safely(start, end)) return shape_line(font_, part);
  const DirectionRuns own = split_direction_runs(part);
  if (!same_runs(start, end, own)) return shape_line(font_, part);
  ShapedLine line;
  line.rtl = own.rtl;
  for (const DirectionRun& piece : own.visual) {
    const std::size_t from = piece.start + start;
    const std::size_t to = piece.end + start;
    for (const ShapedGlyph& glyph : run_at(from)->glyphs) {
      if (glyph.cluster < from || glyph.cluster >= to) continue;
      ShapedGlyph moved = glyph;
      moved.cluster -= static_cast<std::uint32_t>(start);
      line.advance += moved.x_advance;
      line.glyphs.push_back(moved);
    }
  }
  return line;
}

WidthMeasure ParagraphShaping::trial_widths(std::size_t start, std::size_t end) const {
  WidthMeasure whole = [this](std::string_view trial) { return measure_text_width(font_, trial, scale_); };
  if (!cut_safely(start, end)) return whole;
  const std::string_view line = paragraph_.substr(start, end - start);
  const DirectionRuns own = split_direction_runs(line);
  if (own.visual.size() != 1 || !same_runs(start, end, own)) return whole;
  return [this, start, line, run = own.visual.front(), whole](std::string_view trial) {
    const auto advance = trial_advance(start, line, run, trial);
    return advance ? units_to_pixels(*advance, scale_) : whole(trial);
  };
}

std::optional<std::int64_t> ParagraphShaping::trial_advance(std::size_t start, std::string_view line,
                                                            const DirectionRun& run, std::string_view trial) const {
  const DirectionRuns trial_runs = split_direction_runs(trial);
  if (trial_runs.visual.size() != 1 || trial_runs.visual.front().rtl != run.rtl ||
      trial_runs.visual.front().script != run.script)
    return std::nullopt;

  // The words that took tatweels, as (start, end) in the line and in the trial. Tatweels
  // never go next to a tatweel already there, so walking both texts matches them up.
  struct Word {
    std::size_t line_start, line_end, trial_start, trial_end;
  };
  std::vector<Word> words;
  std::size_t in_line = 0, in_trial = 0;
  while (in_trial < trial.size()) {
    const text::DecodedChar t = text::decode_utf8_at(trial, in_trial);
    if (in_line < line.size() && text::decode_utf8_at(line, in_line).value == t.value) {
      in_line += t.length;
      in_trial += t.length;
      continue;
    }
    if (t.value != kTatweel || in_line == 0 || in_line >= line.size()) return std::nullopt;
    if (words.empty() || words.back().line_end < in_line) {
      const std::size_t space_before = line.rfind(' ', in_line);
      const std::size_t line_start = space_before == std::string_view::npos ? 0 : space_before + 1;
      const std::size_t line_end = std::min(line.find(' ', in_line), line.size());
      words.push_back({line_start, line_end, in_trial - (in_line - line_start), 0});
    }
    in_trial += t.length;
  }
  if (in_line != line.size()) return std::nullopt;
  for (Word& word : words) {
    word.trial_end = trial.find(' ', word.trial_start);
    if (word.trial_end == std::string_view::npos) word.trial_end = trial.size();
  }

  std::int64_t advance = advance_before_[start + line.size()] - advance_before_[start];
  for (const Word& word : words) {
    const auto safe_in_paragraph = [&](std::size_t at) {
      return at == 0 || at == line.size() || boundary_[start + at] == Boundary::safe;
    };
    if (!safe_in_paragraph(word.line_start) || !safe_in_paragraph(word.line_end)) return std::nullopt;
    const std::size_t from = word.trial_start > 0 ? word.trial_start - 1 : 0;
    const std::size_t to = word.trial_end < trial.size() ? word.trial_end + 1 : trial.size();
    const ShapedRun shaped = shape_run(font_, trial, request_for({from, to, run.rtl, run.script}));
    bool starts = word.trial_start == from, ends = word.trial_end == to;
    std::int64_t word_advance = 0;
    for (const ShapedGlyph& glyph : shaped.glyphs) {
      if (glyph.cluster == word.trial_start || glyph.cluster == word.trial_end) {
        if (glyph.unsafe_to_break) return std::nullopt;
        (glyph.cluster == word.trial_start ? starts : ends) = true;
      }
      if (glyph.cluster >= word.trial_start && glyph.cluster < word.trial_end) word_advance += glyph.x_advance;
    }
    if (!starts || !ends) return std::nullopt;
    advance += word_advance - (advance_before_[start + word.line_end] - advance_before_[start + word.line_start]);
  }
  return advance;
}

}  // namespace varqel::shaping
