#include "shaping/kashida.h"

#include <algorithm>
#include <optional>

#include "text/utf8.h"

namespace varqel::shaping {
namespace {

// Candidate priorities, highest first.
constexpr std::uint8_t kBeforeLastLetter = 5, kAfterStretching = 4, kElsewhere = 2;

bool in(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool is_mark(char32_t c) { return in(c, 0x064B, 0x065F) || c == 0x0670 || in(c, 0x06D6, 0x06ED); }

bool is_letter(char32_t c) {
  return in(c, 0x0620, 0x064A) || in(c, 0x066E, 0x06D3) || in(c, 0x06FA, 0x06FF) || in(c, 0x0750, 0x077F);
}

// Letters that do not join the letter after them, and the hamza forms.
bool takes_no_kashida_after(char32_t c) {
  return in(c, 0x0621, 0x0625) || c == 0x0627 || c == 0x0629 || in(c, 0x062F, 0x0632) || c == 0x0648 ||
         in(c, 0x0671, 0x0677) || in(c, 0x0688, 0x0699) || c == 0x06C0 || in(c, 0x06C3, 0x06CB) || c == 0x06CD ||
         c == 0x06CF || c == 0x06D2 || c == 0x06D3 || in(c, 0x0759, 0x075B) || c == 0x076B || c == 0x076C ||
         c == 0x0771 || c == 0x0773 || c == 0x0774 || c == 0x0778 || c == 0x0779;
}

// BEH, TEH, THEH, SEEN, SHEEN, TAH, ZAH, LAM, NOON, KEHEH, GAF, FARSI YEH.
bool stretches_well_after(char32_t c) {
  switch (c) {
    case 0x0628: case 0x062A: case 0x062B: case 0x0633: case 0x0634: case 0x0637:
    case 0x0638: case 0x0644: case 0x0646: case 0x06A9: case 0x06AF: case 0x06CC:
      return true;
    default:
      return false;
  }
}

std::string with_tatweels(std::string_view line, const std::vector<KashidaCandidate>& by_position,
                          const std::vector<unsigned>& counts) {
  std::size_t tatweels = 0;
  for (const unsigned count : counts) tatweels += count;
  std::string text;
  text.reserve(line.size() + tatweels * kTatweelText.size());
  std::size_t copied = 0;
  for (std::size_t i = 0; i < by_position.size(); ++i) {
    if (counts[i] == 0) continue;
    text.append(line.substr(copied, by_position[i].position - copied));
    for (unsigned n = 0; n < counts[i]; ++n) text.append(kTatweelText);
    copied = by_position[i].position;
  }
  text.append(line.substr(copied));
  return text;
}

}  // namespace

std::vector<KashidaCandidate> kashida_candidates(std::string_view line) {
  std::vector<KashidaCandidate> candidates;
  // Marks are passed over: each two characters c and d that follow one another once marks are
  // left out are a place, and the character after d (or the line's end) says whether d ends its word.
  struct Seen {
    char32_t value;
    std::size_t offset;
  };
  std::optional<Seen> c, d;
  const auto consider = [&](bool d_ends_word) {
    if (!is_letter(c->value) || takes_no_kashida_after(c->value) || c->value == kTatweel) return;
    if (!is_letter(d->value) || d->value == 0x0621 || d->value == 0x0674 || d->value == kTatweel) return;
    const std::uint8_t priority = d_ends_word                     ? kBeforeLastLetter
                                  : stretches_well_after(c->value) ? kAfterStretching
                                                                   : kElsewhere;
    candidates.push_back({d->offset, priority});
  };
  for (std::size_t at = 0; at < line.size();) {
    const text::DecodedChar decoded = text::decode_utf8_at(line, at);
    const Seen now{decoded.value, at};
    at += decoded.length;
    if (is_mark(now.value)) continue;
    if (c) consider(!is_letter(now.value));
    c = d;
    d = now;
  }
  if (c) consider(true);
  // In order of priority, each priority's places in text order: three walks instead of a
  // sort, there being only three priorities.
  std::vector<KashidaCandidate> ordered;
  ordered.reserve(candidates.size());
  for (const std::uint8_t priority : {kBeforeLastLetter, kAfterStretching, kElsewhere})
    for (const KashidaCandidate& candidate : candidates)
      if (candidate.priority == priority) ordered.push_back(candidate);
  return ordered;
}

std::string stretch_with_kashida(std::string_view line, float available, float width, const WidthMeasure& measure) {
  std::string best(line);
  if (available - width <= 0.5f) return best;
  const std::vector<KashidaCandidate> order = kashida_candidates(line);
  if (order.empty()) return best;

  std::vector<KashidaCandidate> by_position = order;
  std::sort(by_position.begin(), by_position.end(),
            [](const KashidaCandidate& a, const KashidaCandidate& b) { return a.position < b.position; });
  std::vector<std::size_t> slot(order.size());  // index in by_position of each candidate in trial order
  for (std::size_t i = 0; i < order.size(); ++i)
    slot[i] = static_cast<std::size_t>(
        std::lower_bound(by_position.begin(), by_position.end(), order[i].position,
                         [](const KashidaCandidate& a, std::size_t p) { return a.position < p; }) -
        by_position.begin());

  std::vector<unsigned> counts(order.size(), 0);
  const float limit = available + 0.5f;
  float previous = width;
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      ++counts[slot[i]];
      std::string trial = with_tatweels(line, by_position, counts);
      const float trial_width = measure(trial);
      if (trial_width > limit || trial_width <= previous + 0.01f) return best;
      best = std::move(trial);
      if (available - trial_width <= 0.5f) return best;
      previous = trial_width;
    }
  }
  return best;
}

}  // namespace varqel::shaping
