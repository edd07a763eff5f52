#include "shaping/paragraph_shaping.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "shaping/shaper.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

bool starts_before(const DirectionRun& a, const DirectionRun& b) { return a.start < b.start; }

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t character_start_before(std::string_view text, std::size_t at) {
  do --at;
  while (at > 0 && continues_character(text[at]));
  return at;
}

// How many bytes a and b have alike from their start, found eight at a time: a trial is its
// line with a few tatweels, and is walked past the line's bytes for every trial.
std::size_t common_start(std::string_view a, std::string_view b) {
  const std::size_t length = std::min(a.size(), b.size());
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= length; at += sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + at, sizeof x);
    std::memcpy(&y, b.data() + at, sizeof y);
    if (x == y) continue;
    const std::uint64_t differ = x ^ y;
    return at + static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                                   : std::countl_zero(differ)) / 8;
  }
  while (at < length && a[at] == b[at]) ++at;
  return at;
}

bool is_right_to_left_letter(char32_t c) { return fribidi_get_bidi_type(c) == FRIBIDI_TYPE_AL; }

// Tatweels inserted at `at` (a character boundary of the line) leave every other character
// of a line of one run as it was resolved, and fall into that run, when they go between two
// Arabic-type letters (marks after the first are passed over): strong characters of the
// same type and level on both sides, so that no rule sees anything new.
bool between_right_to_left_letters(std::string_view line, std::size_t at) {
  if (!is_right_to_left_letter(text::decode_utf8_at(line, at).value)) return false;
  for (std::size_t before = at; before > 0;) {
    before = character_start_before(line, before);
    const char32_t c = text::decode_utf8_at(line, before).value;
    if (fribidi_get_bidi_type(c) != FRIBIDI_TYPE_NSM) return is_right_to_left_letter(c);
  }
  return false;
}

}  // namespace

// A word as shaped for a trial: its glyphs, clusters counted from the word's start, and
// their advance; no glyphs when its edges were not safe to break.
struct ParagraphShaping::ShapedWord {
  std::optional<std::vector<ShapedGlyph>> glyphs;
  std::int64_t advance = 0;
};

// Keyed by everything the shaping reads: the text in the buffer (the word and the spaces
// around it), where the word lies in it, the direction and the script. The font is the
// layout's one font.
struct ParagraphShaping::WordShapings {
  std::unordered_map<std::string, ShapedWord> shaped;
};

// A word of the line that took tatweels: where it is in the line and in the trial.
struct ParagraphShaping::StretchedWord {
  std::size_t line_start, line_end, trial_start, trial_end;
};

// A line's last trial and the shapings of its words that took tatweels. Stretching adds one
// tatweel at a time, so all words but one come back as they were in the trial before, and
// are found here by comparing a few bytes instead of looking them up by their text.
struct ParagraphShaping::LastTrial {
  std::string trial;
  std::vector<StretchedWord> words;
  std::vector<const ShapedWord*> shaped;
  // The next trial's, made here and swapped in: the memory serves every trial of the line.
  std::vector<StretchedWord> next_words;
  std::vector<const ShapedWord*> next_shaped;

  // The shaping the word had in the last trial when it is the same word with the same tatweels.
  const ShapedWord* same_word(std::string_view now, const StretchedWord& word) const {
    for (std::size_t w = 0; w < words.size(); ++w)
      if (words[w].line_start == word.line_start)
        return std::string_view(trial).substr(words[w].trial_start, words[w].trial_end - words[w].trial_start) ==
                       now.substr(word.trial_start, word.trial_end - word.trial_start)
                   ? shaped[w]
                   : nullptr;
    return nullptr;
  }
};

// The words of the line that took tatweels in the trial, into `words`; false unless the
// trial is the line with tatweels inserted between right-to-left letters. Tatweels never go
// next to a tatweel already there, so walking both texts matches them up.
bool ParagraphShaping::stretched_words(std::string_view line, std::string_view trial,
                                       std::vector<StretchedWord>& words) {
  words.clear();
  std::size_t in_line = 0, in_trial = 0;
  for (;;) {
    const std::size_t alike = common_start(line.substr(in_line), trial.substr(in_trial));
    in_line += alike;
    in_trial += alike;
    if (in_trial == trial.size()) break;
    if (in_line == 0 || in_line >= line.size()) return false;
    // Back to the start of a character whose first bytes a tatweel shares.
    while (in_line > 0 && continues_character(line[in_line])) {
      --in_line;
      --in_trial;
    }
    if (!trial.substr(in_trial).starts_with(kTatweelText) || in_line == 0 ||
        !between_right_to_left_letters(line, in_line))
      return false;
    if (words.empty() || words.back().line_end < in_line) {
      const std::size_t space_before = line.rfind(' ', in_line);
      const std::size_t line_start = space_before == std::string_view::npos ? 0 : space_before + 1;
      const std::size_t line_end = std::min(line.find(' ', in_line), line.size());
      words.push_back({line_start, line_end, in_trial - (in_line - line_start), 0});
    }
    while (trial.substr(in_trial).starts_with(kTatweelText)) in_trial += kTatweelText.size();
  }
  if (in_line != line.size()) return false;
  for (StretchedWord& word : words) word.trial_end = std::min(trial.find(' ', word.trial_start), trial.size());
  return true;
}

ParagraphShaping::ParagraphShaping(const LoadedFont& font, std::string_view paragraph, float scale,
                                   std::shared_ptr<WordShapings> words)
    : font_(font),
      paragraph_(paragraph),
      scale_(scale),
      directions_(paragraph),
      advance_before_(paragraph.size() + 1, 0),
      boundary_(paragraph.size() + 1, Boundary::inside_cluster),
      words_(words ? std::move(words) : make_word_shapings()) {
  std::vector<DirectionRun> ranges = directions_.runs().visual;
  std::sort(ranges.begin(), ranges.end(), starts_before);
  std::vector<std::int64_t> advance_at(paragraph.size() + 1, 0);
  for (const DirectionRun& range : ranges) {
    Run run{range, shape_run(font, paragraph, request_for(range)).glyphs};
    run.clusters_in_order = std::ranges::is_sorted(run.glyphs, [&range](const ShapedGlyph& a, const ShapedGlyph& b) {
      return range.rtl ? a.cluster > b.cluster : a.cluster < b.cluster;
    });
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

std::span<const ShapedGlyph> ParagraphShaping::Run::glyphs_of(std::size_t from, std::size_t to) const {
  if (!clusters_in_order) return glyphs;
  // Visual order: clusters fall from right to left in a right-to-left run, rise in the other.
  const auto before = [rtl = range.rtl](std::size_t at) {
    return [rtl, at](const ShapedGlyph& glyph) { return rtl ? glyph.cluster >= at : glyph.cluster < at; };
  };
  const auto first = std::ranges::partition_point(glyphs, before(range.rtl ? to : from));
  const auto last = std::ranges::partition_point(glyphs, before(range.rtl ? from : to));
  return {first, last};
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
  if (cut_safely(start, end) && directions_.resolves_alike(start, end))
    return units_to_pixels(advance_before_[end] - advance_before_[start], scale_);
  if (const auto advance = advance_with_own_end(start, end)) return units_to_pixels(*advance, scale_);
  if (cut_safely(start, end) && same_runs(start, end, split_direction_runs(part)))
    return units_to_pixels(advance_before_[end] - advance_before_[start], scale_);
  return measure_text_width(font_, part, scale_);
}

// A part whose end resolves otherwise than in the paragraph (a comma after a Latin word at
// the end of an Urdu line): read from the paragraph up to a safe cut before that end, and
// only its own runs from the cut on shaped, in the part's text as shape_line shapes them.
std::optional<std::int64_t> ParagraphShaping::advance_with_own_end(std::size_t start, std::size_t end) const {
  if (!safe_cut(start)) return std::nullopt;
  const auto stretch = directions_.alike_before_end(start, end);
  if (!stretch) return std::nullopt;
  std::size_t cut = stretch->to;
  while (cut > stretch->from && !safe_cut(cut)) --cut;
  if (!safe_cut(cut)) return std::nullopt;
  const std::string_view part = paragraph_.substr(start, end - start);
  std::int64_t advance = advance_before_[cut] - advance_before_[start];
  for (const DirectionRun& run : directions_.runs_after(start, end, cut)) {
    for (const ShapedGlyph& glyph :
         shape_run(font_, part, request_for({run.start - start, run.end - start, run.rtl, run.script})).glyphs)
      advance += glyph.x_advance;
  }
  return advance;
}

DirectionRuns ParagraphShaping::own_runs(std::size_t start, std::size_t end) const {
  auto read = directions_.runs_of(start, end);
  return read ? std::move(*read) : split_direction_runs(paragraph_.substr(start, end - start));
}

ShapedLine ParagraphShaping::line(std::size_t start, std::size_t end) const {
  const std::string_view part = paragraph_.substr(start, end - start);
  if (!cut_safely(start, end)) return shape_line(font_, part);
  const DirectionRuns own = own_runs(start, end);
  if (!same_runs(start, end, own)) return shape_line(font_, part);
  ShapedLine line;
  line.rtl = own.rtl;
  std::size_t glyphs = 0;
  for (const DirectionRun& piece : own.visual)
    glyphs += run_at(piece.start + start)->glyphs_of(piece.start + start, piece.end + start).size();
  line.glyphs.reserve(glyphs);
  for (const DirectionRun& piece : own.visual) {
    const std::size_t from = piece.start + start;
    const std::size_t to = piece.end + start;
    for (const ShapedGlyph& glyph : run_at(from)->glyphs_of(from, to)) {
      if (glyph.cluster < from || glyph.cluster >= to) continue;
      ShapedGlyph moved = glyph;
      moved.cluster -= static_cast<std::uint32_t>(start);
      line.advance += moved.x_advance;
      line.glyphs.push_back(moved);
    }
  }
  return line;
}

KashidaTrials ParagraphShaping::kashida_trials(std::size_t start, std::size_t end) const {
  KashidaTrials whole{[this](std::string_view trial) { return measure_text_width(font_, trial, scale_); },
                      [this](std::string_view stretched) { return shape_line(font_, stretched); }};
  if (!cut_safely(start, end)) return whole;
  const std::string_view line = paragraph_.substr(start, end - start);
  const DirectionRuns own = own_runs(start, end);
  if (own.visual.size() != 1 || !same_runs(start, end, own)) return whole;
  const auto last = std::make_shared<LastTrial>();
  return {[this, start, line, run = own.visual.front(), whole, last](std::string_view trial) {
            const auto advance = trial_advance(start, line, run, trial, *last);
            return advance ? units_to_pixels(*advance, scale_) : whole.width(trial);
          },
          [this, start, line, run = own.visual.front(), rtl = own.rtl, whole, last](std::string_view stretched) {
            auto spliced = stretched_line(start, line, run, stretched, *last);
            if (!spliced) return whole.shape(stretched);
            spliced->rtl = rtl;
            return std::move(*spliced);
          }};
}

bool ParagraphShaping::safe_in_line(std::size_t start, std::string_view line, std::size_t at) const {
  return at == 0 || at == line.size() || boundary_[start + at] == Boundary::safe;
}

std::optional<std::int64_t> ParagraphShaping::trial_advance(std::size_t start, std::string_view line,
                                                            const DirectionRun& run, std::string_view trial,
                                                            LastTrial& last) const {
  std::vector<StretchedWord>& words = last.next_words;
  if (!stretched_words(line, trial, words)) return std::nullopt;
  std::vector<const ShapedWord*>& shaped = last.next_shaped;
  shaped.clear();
  std::int64_t advance = advance_before_[start + line.size()] - advance_before_[start];
  for (const StretchedWord& word : words) {
    const ShapedWord* reshaped = last.same_word(trial, word);
    if (!reshaped) reshaped = word_shaping(start, line, run, trial, word);
    if (!reshaped) return std::nullopt;
    shaped.push_back(reshaped);
    advance += reshaped->advance - (advance_before_[start + word.line_end] - advance_before_[start + word.line_start]);
  }
  last.trial.assign(trial);
  std::swap(last.words, words);
  std::swap(last.shaped, shaped);
  return advance;
}

// The stretched line as the paragraph's glyphs of its line, each word that took tatweels
// replaced by its own shaping; clusters counted in the stretched text. The line chosen is
// most often the last trial measured, whose words are at hand.
std::optional<ShapedLine> ParagraphShaping::stretched_line(std::size_t start, std::string_view line,
                                                           const DirectionRun& run, std::string_view stretched,
                                                           const LastTrial& last) const {
  LastTrial found;
  const LastTrial* trial = &last;
  if (stretched != last.trial) {
    if (!stretched_words(line, stretched, found.words)) return std::nullopt;
    for (const StretchedWord& word : found.words) {
      found.shaped.push_back(word_shaping(start, line, run, stretched, word));
      if (!found.shaped.back()) return std::nullopt;
    }
    trial = &found;
  }
  const std::vector<StretchedWord>* words = &trial->words;
  const std::vector<const ShapedWord*>& reshaped = trial->shaped;
  ShapedLine result;
  // The line is one run of the paragraph: its glyphs are read from there, clusters counted
  // from the line's start.
  const std::size_t end = start + line.size();
  const std::span<const ShapedGlyph> unstretched = run_at(start)->glyphs_of(start, end);
  result.glyphs.reserve(unstretched.size() + stretched.size() - line.size());
  std::size_t placed = words->size();  // the word whose glyphs went in last
  for (ShapedGlyph glyph : unstretched) {
    if (glyph.cluster < start || glyph.cluster >= end) continue;
    glyph.cluster -= static_cast<std::uint32_t>(start);
    // Words and the tatweels before each glyph's cluster, found by the words' line ranges.
    std::size_t word = 0, shift = 0;
    while (word < words->size() && (*words)[word].line_end <= glyph.cluster) {
      shift += ((*words)[word].trial_end - (*words)[word].trial_start) -
               ((*words)[word].line_end - (*words)[word].line_start);
      ++word;
    }
    if (word < words->size() && (*words)[word].line_start <= glyph.cluster) {
      if (placed == word) continue;
      placed = word;
      for (ShapedGlyph inserted : *reshaped[word]->glyphs) {
        inserted.cluster += static_cast<std::uint32_t>((*words)[word].trial_start);
        result.advance += inserted.x_advance;
        result.glyphs.push_back(inserted);
      }
      continue;
    }
    ShapedGlyph moved = glyph;
    moved.cluster += static_cast<std::uint32_t>(shift);
    result.advance += moved.x_advance;
    result.glyphs.push_back(moved);
  }
  return result;
}

// The word's shaping with the spaces around it and nothing beyond: a space ends every join,
// and a lookup that reached past it would leave the word's edge unsafe to break, so the
// text beyond has no say and a word comes back the same in any line. Kept once made;
// nothing unless its edges are safe to break in the paragraph and in its own shaping.
auto ParagraphShaping::word_shaping(std::size_t start, std::string_view line, const DirectionRun& run,
                                    std::string_view trial, const StretchedWord& word) const -> const ShapedWord* {
  if (!safe_in_line(start, line, word.line_start) || !safe_in_line(start, line, word.line_end)) return nullptr;
  const std::size_t from = word.trial_start > 0 ? word.trial_start - 1 : 0;
  const std::size_t to = word.trial_end < trial.size() ? word.trial_end + 1 : trial.size();
  const std::string_view piece = trial.substr(from, to - from);
  const std::size_t word_start = word.trial_start - from, word_end = word.trial_end - from;

  // Every trial looks up each word that has tatweels so far: the key is written into memory
  // kept by the thread, and copied only for a word not shaped before.
  thread_local std::string key;
  key.assign(piece);
  const char where[] = {static_cast<char>(word_start), static_cast<char>(piece.size() - word_end),
                        static_cast<char>(run.rtl)};
  key.append(where, sizeof where);
  key.append(reinterpret_cast<const char*>(&run.script), sizeof run.script);
  if (const auto found = words_->shaped.find(key); found != words_->shaped.end())
    return found->second.glyphs ? &found->second : nullptr;
  const auto kept = words_->shaped.try_emplace(key).first;

  const ShapedRun run_glyphs = shape_run(font_, piece, request_for({0, piece.size(), run.rtl, run.script}));
  bool starts = word_start == 0, ends = word_end == piece.size();
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(run_glyphs.glyphs.size());
  std::int64_t advance = 0;
  for (const ShapedGlyph& glyph : run_glyphs.glyphs) {
    if (glyph.cluster == word_start || glyph.cluster == word_end) {
      if (glyph.unsafe_to_break) return nullptr;
      (glyph.cluster == word_start ? starts : ends) = true;
    }
    if (glyph.cluster < word_start || glyph.cluster >= word_end) continue;
    ShapedGlyph own = glyph;
    own.cluster -= static_cast<std::uint32_t>(word_start);
    advance += own.x_advance;
    glyphs.push_back(own);
  }
  if (!starts || !ends) return nullptr;
  kept->second = {std::move(glyphs), advance};
  return &kept->second;
}

std::shared_ptr<ParagraphShaping::WordShapings> ParagraphShaping::make_word_shapings() {
  return std::make_shared<WordShapings>();
}

}  // namespace varqel::shaping
