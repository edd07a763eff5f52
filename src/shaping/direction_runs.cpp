#include "shaping/direction_runs.h"

#include <fribidi.h>

#include <algorithm>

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

}  // namespace

DirectionRuns split_direction_runs(std::string_view line) {
  std::vector<FriBidiChar> chars;
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at < line.size();) {
    const text::DecodedChar decoded = text::decode_utf8_at(line, at);
    chars.push_back(decoded.value);
    offsets.push_back(at);
    at += decoded.length;
  }
  offsets.push_back(line.size());
  DirectionRuns result;
  if (chars.empty()) return result;

  const auto count = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), count, types.data());
  fribidi_get_bracket_types(chars.data(), count, types.data(), brackets.data());
  FriBidiParType paragraph = FRIBIDI_PAR_ON;
  // Rule L1 in the second call: white space at the end of the line goes back to the
  // line's own level. FriBidi fails only when out of memory; the text then stays one run.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &paragraph, levels.data()) == 0 ||
      fribidi_reorder_line(0, types.data(), count, 0, paragraph, levels.data(), nullptr, nullptr) == 0)
    std::fill(levels.begin(), levels.end(), FRIBIDI_IS_RTL(paragraph) ? FriBidiLevel{1} : FriBidiLevel{0});
  result.rtl = FRIBIDI_IS_RTL(paragraph);

  const std::vector<hb_script_t> scripts = resolved_scripts(chars);
  std::vector<FriBidiLevel> run_levels;
  for (std::size_t i = 0; i < chars.size();) {
    std::size_t j = i + 1;
    while (j < chars.size() && levels[j] == levels[i] && scripts[j] == scripts[i]) ++j;
    result.visual.push_back({offsets[i], offsets[j], levels[i] % 2 == 1, scripts[i]});
    run_levels.push_back(levels[i]);
    i = j;
  }
  reorder_visually(result.visual, run_levels);
  return result;
}

}  // namespace varqel::shaping
