// Splitting one line into runs of one direction and one script, in visual order, so that
// numbers and Latin words inside right-to-left text come out the right way round.
#pragma once

#include <fribidi.h>
#include <hb.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace varqel::shaping {

struct DirectionRun {
  std::size_t start;  // UTF-8 byte offsets into the line
  std::size_t end;
  bool rtl;
  hb_script_t script;  // HB_SCRIPT_INVALID when nothing in or around the run has a script
};

struct DirectionRuns {
  bool rtl = false;  // the line's own direction, from its first strong character
  std::vector<DirectionRun> visual;  // left to right
};

DirectionRuns split_direction_runs(std::string_view line);

// One line's characters resolved by the bidirectional algorithm, the paragraph direction
// taken from the first strong character.
struct BidiResolution {
  std::vector<FriBidiChar> chars;
  std::vector<std::size_t> offsets;  // byte offset of each character, and the line's length last
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;  // rule L1 applied: white space at the end back to the line's level
  std::vector<hb_script_t> scripts;  // digits, spaces and marks take the script around them
  bool rtl = false;
};

// A paragraph resolved once, and asked about its parts: line breaking measures hundreds of
// them, and resolving each anew costs as much as the part is long.
class ParagraphDirections {
 public:
  explicit ParagraphDirections(std::string_view paragraph);

  // The paragraph as one line.
  const DirectionRuns& runs() const { return runs_; }

  // True when paragraph[start, end) (byte offsets at character boundaries), resolved as a
  // line of its own, gives each of its characters the level and script it has in the
  // paragraph, so that its runs are the paragraph's runs cut to it. Decided from the
  // paragraph's resolution and the part's edges alone. False also where that cannot be
  // told so cheaply (explicit embeddings and isolates, a part without a strong character or
  // of the other direction, a bracket pair around the part's start); the caller then
  // resolves the part itself.
  bool resolves_alike(std::size_t start, std::size_t end) const;

  // What split_direction_runs gives for paragraph[start, end) as a text of its own, read
  // from the paragraph's resolution when the part resolves alike; else nothing.
  std::optional<DirectionRuns> runs_of(std::size_t start, std::size_t end) const;

  // A part that resolves as the paragraph does up to its last strong character outside any
  // bracket pair, and only from there on may not: the byte offsets between which a cut
  // leaves the part's own resolution to the paragraph's before it (after the part's first
  // such character, up to its last); nothing when the part is not of that kind.
  struct AlikeStretch {
    std::size_t from;
    std::size_t to;
  };
  std::optional<AlikeStretch> alike_before_end(std::size_t start, std::size_t end) const;

  // The runs, in logical order and as byte offsets into the paragraph, that the part
  // [start, end), resolved as a line of its own, has from `cut` on, where `cut` lies in the
  // stretch alike_before_end gave: the run that `cut` falls in starts at `cut`.
  std::vector<DirectionRun> runs_after(std::size_t start, std::size_t end, std::size_t cut) const;

 private:
  struct Anchors {
    std::uint32_t first, stop, first_anchor, last_anchor;
  };
  std::optional<Anchors> anchors(std::size_t start, std::size_t end) const;
  bool edge_alike(std::size_t from, std::size_t to, std::size_t compare_from, std::size_t compare_to) const;
  bool scripts_alike(std::size_t first, std::size_t last) const;

  BidiResolution resolved_;
  DirectionRuns runs_;

  // What resolves_alike reads, by character index; "none" is the number of characters.
  bool comparable_ = false;                   // no explicit embeddings or isolates, bracket nesting within bounds
  std::vector<std::uint32_t> pairs_around_;   // bracket pairs (open, close) with open < i <= close
  std::vector<std::uint32_t> next_strong_;    // the first L, R or AL character at i or after
  std::vector<std::uint32_t> next_anchor_;    // the first of those at i or after that no bracket pair encloses
  std::vector<std::uint32_t> last_anchor_;    // the last of those at i or before
  std::vector<std::uint32_t> next_scripted_;  // the first character at i or after with a script of its own
  std::vector<std::uint32_t> index_at_byte_;  // the character that starts at each byte offset
};

}  // namespace varqel::shaping
