#pragma once
// A calendar date-time as .NET keeps it: 100-nanosecond ticks since 0001-01-01 00:00:00 and a kind
// in the top two bits (0 unspecified, 1 UTC, 2 local; 3 is local too, a local time in the hour a
// clock change repeats). Local ticks count local wall-clock time. The raw 64 bits are kept as
// given so a stored value is written back unchanged.
#include <cstdint>
#include <string>

namespace engine {

class DateTime {
 public:
  enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  DateTime() = default;
  // 64 bits as stored: ticks | kind << 62.
  static DateTime FromRaw(uint64_t raw) { return DateTime(raw); }
  static DateTime FromTicks(int64_t ticks, Kind kind) { return DateTime(uint64_t(ticks) | uint64_t(kind) << 62); }
  // Year 1..9999, month 1..12, day 1..31.
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second, Kind kind);
  // The current local wall-clock time.
  static DateTime Now();

  uint64_t Raw() const { return raw_; }
  int64_t Ticks() const { return int64_t(raw_ & 0x3FFF'FFFF'FFFF'FFFFull); }
  Kind GetKind() const;
  bool IsValid() const { return Ticks() <= kMaxTicks; }
  // "YYYY-MM-DDTHH:MM:SS.fffffff" of the ticks (no zone).
  std::string ToIsoText() const;
  // "Local", "Utc" or "Unspecified".
  const char* KindName() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(uint64_t raw) : raw_(raw) {}
  uint64_t raw_ = 0;
};

}  // namespace engine
