// The parts of the error log that must also work inside a signal handler: formatting an
// entry without the time-zone database and appending it with plain system calls. Nothing
// here allocates or takes a lock.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/identity.h"

namespace varqel::program::error_log_entry {

struct CivilTime {
  std::int64_t year;
  unsigned month, day, hour, minute, second;
};

// Proleptic Gregorian date and time of a Unix time, counted in 400-year eras from 0000-03-01.
constexpr CivilTime civil_time(std::int64_t unix_seconds) {
  if (unix_seconds < 0) unix_seconds = 0;
  const std::int64_t days = unix_seconds / 86400;
  const std::int64_t second_of_day = unix_seconds % 86400;
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day,
          static_cast<unsigned>(second_of_day / 3600), static_cast<unsigned>(second_of_day % 3600 / 60),
          static_cast<unsigned>(second_of_day % 60)};
}

// Text of bounded size on a caller's buffer; what does not fit is dropped.
class FixedText {
 public:
  FixedText(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
  void append(const char* data, std::size_t size) {
    const std::size_t room = capacity_ - size_;
    const std::size_t taken = size < room ? size : room;
    for (std::size_t i = 0; i < taken; ++i) buffer_[size_ + i] = data[i];
    size_ += taken;
  }
  std::string_view view() const { return {buffer_, size_}; }

 private:
  char* buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

template <class Out>
void append_text(Out& out, std::string_view text) {
  out.append(text.data(), text.size());
}

template <class Out>
void append_padded(Out& out, std::int64_t value, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (auto length = end - digits; length < width; ++length) out.append("0", 1);
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// "YYYY-MM-DD hh:mm:ss UTC"
template <class Out>
void append_time(Out& out, std::int64_t unix_seconds) {
  const CivilTime t = civil_time(unix_seconds);
  // Each field with its width and the text after it, in an array on the stack.
  const struct {
    std::int64_t value;
    int width;
    std::string_view after;
  } fields[] = {{t.year, 4, "-"}, {t.month, 2, "-"}, {t.day, 2, " "},
                {t.hour, 2, ":"}, {t.minute, 2, ":"}, {t.second, 2, " UTC"}};
  for (const auto& field : fields) {
    append_padded(out, field.value, field.width);
    append_text(out, field.after);
  }
}

// One whole entry, LF included: CR LF in the message becomes LF and every LF is followed by
// four spaces, so each entry's first line, and only that, begins with "[".
template <class Out>
void append_entry(Out& out, std::int64_t unix_seconds, std::string_view source, std::string_view message) {
  append_text(out, "[");
  append_time(out, unix_seconds);
  append_text(out, "] [");
  append_text(out, source);
  append_text(out, "] v");
  append_text(out, config::version);
  append_text(out, " ");
  std::size_t run_start = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const bool crlf = message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n';
    if (!crlf && message[i] != '\n') continue;
    append_text(out, message.substr(run_start, i - run_start));
    append_text(out, "\n    ");
    if (crlf) ++i;
    run_start = i + 1;
  }
  append_text(out, message.substr(run_start));
  append_text(out, "\n");
}

// Longest log path this module builds: a folder path of up to PATH_MAX plus the log's name.
inline constexpr std::size_t path_capacity = 4096 + 64;

struct AppendOutcome {
  bool written = false;
  bool had_folder = false;   // false: the program folder was missing or refused, and no HOME
  int error_number = 0;      // why the fallback folder refused the entry
  char path[path_capacity];  // the log file written to, when written
};

// Appends one formatted entry to the log in the program folder, else in the folder under
// HOME. Either folder may be null; both are plain paths without a trailing slash.
void append_to_log(const char* program_folder, const char* home, std::string_view entry,
                   AppendOutcome& outcome) noexcept;

// Seconds since 1970-01-01 UTC; an earlier clock counts as 0.
std::int64_t now_unix_seconds() noexcept;

}  // namespace varqel::program::error_log_entry
