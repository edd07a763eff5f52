#include "shaping/direction_runs.h"

#include <algorithm>
#include <optional>

#include "shaping/shaping_work.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

bool has_own_script(hb_script_t script) {
  return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Digits, spaces and marks take the script of the text around them: the one before, or
// at the start of the line the first one after.
std::vector<hb_script_t> resolved_scripts(const std::vector<FriBidiChar>& chars) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(chars.size(), HB_SCRIPT_INVALID);
  hb_script_t current = HB_SCRIPT_INVALID;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const hb_script_t own = hb_unicode_script(unicode, chars[i]);
    if (has_own_script(own)) current = own;
    scripts[i] = current;
  }
  const auto first_known = std::find_if(scripts.begin(), scripts.end(),
                                        [](hb_script_t s) { return s != HB_SCRIPT_INVALID; });
  if (first_known != scripts.end()) std::fill(scripts.begin(), first_known, *first_known);
  return scripts;
}

// The levels of `count` characters resolved as one line, in the given paragraph direction
// (FRIBIDI_PAR_ON: from the first strong character), which comes back resolved. Rule L1 in
// the second call: white space at the end of the line goes back to the line's own level.
// FriBidi fails only when out of memory; the text then stays at the line's level.
FriBidiParType resolve_levels(const FriBidiCharType* types, const FriBidiBracketType* brackets, std::size_t count,
                              FriBidiParType direction, FriBidiLevel* levels) {
  shaping_work().characters_resolved += count;
  const auto length = static_cast<FriBidiStrIndex>(count);
  FriBidiParType paragraph = direction;
  if (fribidi_get_par_embedding_levels_ex(types, brackets, length, &paragraph, levels) == 0 ||
      fribidi_reorder_line(0, types, length, 0, paragraph, levels, nullptr, nullptr) == 0)
    std::fill(levels, levels + count, FRIBIDI_IS_RTL(paragraph) ? FriBidiLevel{1} : FriBidiLevel{0});
  return paragraph;
}

BidiResolution resolve(std::string_view line) {
  BidiResolution resolved;
  // Room for a character a byte, more than enough: the vectors do not grow step by step.
  resolved.chars.reserve(line.size());
  resolved.offsets.reserve(line.size() + 1);
  for (std::size_t at = 0; at < line.size();) {
    const text::DecodedChar decoded = text::decode_utf8_at(line, at);
    resolved.chars.push_back(decoded.value);
    resolved.offsets.push_back(at);
    at += decoded.length;
  }
  resolved.offsets.push_back(line.size());
  const std::size_t count = resolved.chars.size();
  if (count == 0) return resolved;
  resolved.types.resize(count);
  resolved.brackets.resize(count);
  resolved.levels.resize(count);
  const auto length = static_cast<FriBidiStrIndex>(count);
  fribidi_get_bidi_types(resolved.chars.data(), length, resolved.types.data());
  fribidi_get_bracket_types(resolved.chars.data(), length, resolved.types.data(), resolved.brackets.data());
  resolved.rtl = FRIBIDI_IS_RTL(resolve_levels(resolved.types.data(), resolved.brackets.data(), count,
                                               FRIBIDI_PAR_ON, resolved.levels.data()));
  resolved.scripts = resolved_scripts(resolved.chars);
  return resolved;
}

// Rule L2 of the bidirectional algorithm, applied to whole runs.
void reorder_visually(std::vector<DirectionRun>& runs, const std::vector<FriBidiLevel>& run_levels) {
  if (runs.empty()) return;
  std::vector<std::size_t> order(runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const FriBidiLevel highest = *std::max_element(run_levels.begin(), run_levels.end());
  FriBidiLevel lowest_odd = highest + 1;
  for (FriBidiLevel level : run_levels)
    if (level % 2 == 1) lowest_odd = std::min(lowest_odd, level);
  for (int level = highest; level >= lowest_odd; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (run_levels[order[i]] < level) { ++i; continue; }
      std::size_t j = i;
      while (j < order.size() && run_levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + i, order.begin() + j);
      i = j;
    }
  }
  std::vector<DirectionRun> visual;
  visual.reserve(runs.size());
  for (std::size_t index : order) visual.push_back(runs[index]);
  runs = std::move(visual);
}

// Runs of one level and one script of characters [first, stop), in visual order, their
// offsets counted from the first one's.
DirectionRuns visual_runs(const BidiResolution& resolved, std::size_t first, std::size_t stop) {
  DirectionRuns result;
  result.rtl = resolved.rtl;
  const std::size_t base = resolved.offsets[first];
  std::vector<FriBidiLevel> run_levels;
  for (std::size_t i = first; i < stop;) {
    std::size_t j = i + 1;
    while (j < stop && resolved.levels[j] == resolved.levels[i] && resolved.scripts[j] == resolved.scripts[i]) ++j;
    result.visual.push_back({resolved.offsets[i] - base, resolved.offsets[j] - base, resolved.levels[i] % 2 == 1,
                             resolved.scripts[i]});
    run_levels.push_back(resolved.levels[i]);
    i = j;
  }
  reorder_visually(result.visual, run_levels);
  return result;
}

DirectionRuns visual_runs(const BidiResolution& resolved) { return visual_runs(resolved, 0, resolved.chars.size()); }

// Bracket pairs as rule BD16 finds them over the whole paragraph, which without explicit
// embeddings is one isolating run sequence: for each character i, how many pairs have
// their opening bracket before i and their closing one at i or after. Nothing when the
// nesting goes deeper than the rule's stack holds.
std::optional<std::vector<std::uint32_t>> pairs_around(const BidiResolution& resolved) {
  constexpr std::size_t kStackDepth = 63;
  struct Opening {
    FriBidiBracketType id;
    std::size_t at;
  };
  const std::size_t count = resolved.chars.size();
  std::vector<std::int32_t> change(count + 2, 0);
  std::vector<Opening> open;
  for (std::size_t i = 0; i < count; ++i) {
    const FriBidiBracketType bracket = resolved.brackets[i];
    if (bracket == FRIBIDI_NO_BRACKET || resolved.types[i] != FRIBIDI_TYPE_ON) continue;
    const FriBidiBracketType id = FRIBIDI_BRACKET_ID(bracket);
    if (bracket & FRIBIDI_BRACKET_OPEN_MASK) {
      if (open.size() == kStackDepth) return std::nullopt;
      open.push_back({id, i});
      continue;
    }
    for (std::size_t k = open.size(); k-- > 0;) {
      if (open[k].id != id) continue;
      ++change[open[k].at + 1];
      --change[i + 1];
      open.resize(k);
      break;
    }
  }
  std::vector<std::uint32_t> around(count + 1, 0);
  std::int32_t running = 0;
  for (std::size_t i = 0; i <= count; ++i) around[i] = static_cast<std::uint32_t>(running += change[i]);
  return around;
}

}  // namespace

DirectionRuns split_direction_runs(std::string_view line) { return visual_runs(resolve(line)); }

ParagraphDirections::ParagraphDirections(std::string_view paragraph)
    : resolved_(resolve(paragraph)), runs_(visual_runs(resolved_)) {
  const auto count = static_cast<std::uint32_t>(resolved_.chars.size());
  const auto& types = resolved_.types;
  comparable_ = std::none_of(types.begin(), types.end(), [](FriBidiCharType type) {
    return FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type);
  });
  if (!comparable_) return;
  auto around = pairs_around(resolved_);
  if (!around) {
    comparable_ = false;
    return;
  }
  pairs_around_ = std::move(*around);

  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  next_strong_.assign(count + 1, count);
  next_anchor_.assign(count + 1, count);
  next_scripted_.assign(count + 1, count);
  for (std::uint32_t i = count; i-- > 0;) {
    const bool strong = FRIBIDI_IS_LETTER(types[i]);
    next_strong_[i] = strong ? i : next_strong_[i + 1];
    next_anchor_[i] = strong && pairs_around_[i] == 0 ? i : next_anchor_[i + 1];
    next_scripted_[i] = has_own_script(hb_unicode_script(unicode, resolved_.chars[i])) ? i : next_scripted_[i + 1];
  }
  last_anchor_.assign(count, count);
  for (std::uint32_t i = 0; i < count; ++i)
    last_anchor_[i] = next_anchor_[i] == i ? i : i > 0 ? last_anchor_[i - 1] : count;
  index_at_byte_.assign(paragraph.size() + 1, count);
  for (std::uint32_t i = 0; i < count; ++i) index_at_byte_[resolved_.offsets[i]] = i;
}

// Without explicit embeddings every rule of the algorithm looks from a character only as
// far as the nearest strong character on either side (or the line's edge), and bracket
// pairs only within the pair. So in a part with the paragraph's direction, everything from
// its first to its last strong character outside any bracket pair (its anchors) resolves
// as in the paragraph, and only the stretches between the part's edges and those anchors
// can differ: those are resolved as lines of their own, which is what they are to the part.
auto ParagraphDirections::anchors(std::size_t start, std::size_t end) const -> std::optional<Anchors> {
  if (!comparable_ || start >= end) return std::nullopt;
  const std::uint32_t first = index_at_byte_[start];
  const std::uint32_t stop = index_at_byte_[end];
  const std::uint32_t strong = next_strong_[first];
  if (strong >= stop || (FRIBIDI_IS_RTL(resolved_.types[strong]) != 0) != resolved_.rtl) return std::nullopt;
  if (pairs_around_[first] != 0) return std::nullopt;
  const std::uint32_t first_anchor = next_anchor_[first];
  if (first_anchor >= stop) return std::nullopt;
  return Anchors{first, stop, first_anchor, last_anchor_[stop - 1]};
}

bool ParagraphDirections::resolves_alike(std::size_t start, std::size_t end) const {
  const auto at = anchors(start, end);
  return at && edge_alike(at->first, at->first_anchor + 1, at->first, at->first_anchor) &&
         edge_alike(at->last_anchor, at->stop, at->last_anchor + 1, at->stop) && scripts_alike(at->first, at->stop);
}

std::optional<DirectionRuns> ParagraphDirections::runs_of(std::size_t start, std::size_t end) const {
  if (!resolves_alike(start, end)) return std::nullopt;
  return visual_runs(resolved_, index_at_byte_[start], index_at_byte_[end]);
}

auto ParagraphDirections::alike_before_end(std::size_t start, std::size_t end) const -> std::optional<AlikeStretch> {
  const auto at = anchors(start, end);
  if (!at || at->first_anchor == at->last_anchor || !scripts_alike(at->first, at->stop) ||
      !edge_alike(at->first, at->first_anchor + 1, at->first, at->first_anchor))
    return std::nullopt;
  return AlikeStretch{resolved_.offsets[at->first_anchor + 1], resolved_.offsets[at->last_anchor]};
}

std::vector<DirectionRun> ParagraphDirections::runs_after(std::size_t start, std::size_t end, std::size_t cut) const {
  const auto at = anchors(start, end);
  std::vector<FriBidiLevel> levels(at->stop - at->last_anchor);
  resolve_levels(resolved_.types.data() + at->last_anchor, resolved_.brackets.data() + at->last_anchor, levels.size(),
                 resolved_.rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, levels.data());
  const auto level_at = [&](std::size_t i) { return i < at->last_anchor ? resolved_.levels[i] : levels[i - at->last_anchor]; };
  std::vector<DirectionRun> runs;
  for (std::size_t i = index_at_byte_[cut]; i < at->stop;) {
    std::size_t j = i + 1;
    while (j < at->stop && level_at(j) == level_at(i) && resolved_.scripts[j] == resolved_.scripts[i]) ++j;
    runs.push_back({resolved_.offsets[i], resolved_.offsets[j], level_at(i) % 2 == 1, resolved_.scripts[i]});
    i = j;
  }
  return runs;
}

// Characters [compare_from, compare_to) of the line [from, to) get the levels they have in
// the paragraph.
bool ParagraphDirections::edge_alike(std::size_t from, std::size_t to, std::size_t compare_from,
                                     std::size_t compare_to) const {
  if (compare_from >= compare_to) return true;
  thread_local std::vector<FriBidiLevel> levels;
  levels.resize(to - from);
  resolve_levels(resolved_.types.data() + from, resolved_.brackets.data() + from, to - from,
                 resolved_.rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, levels.data());
  return std::equal(levels.begin() + static_cast<std::ptrdiff_t>(compare_from - from),
                    levels.begin() + static_cast<std::ptrdiff_t>(compare_to - from),
                    resolved_.levels.begin() + static_cast<std::ptrdiff_t>(compare_from));
}

// A part's characters before its first one with a script of its own take that script; in
// the paragraph they have the one before the part.
bool ParagraphDirections::scripts_alike(std::size_t first, std::size_t stop) const {
  const std::uint32_t scripted = next_scripted_[first];
  if (scripted >= stop) return resolved_.scripts[first] == HB_SCRIPT_INVALID;
  return scripted == first || resolved_.scripts[first] == resolved_.scripts[scripted];
}

}  // namespace varqel::shaping
