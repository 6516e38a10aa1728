/*
 * Converts between calendar fields and 100-nanosecond ticks, and reads the local clock. Both
 * directions go through a day count computed on years that start in March, which puts the leap day
 * at the end of the year. FromCivil and Now build ticks from fields; ToIsoText splits them again.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
  // era -1, not 0.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31, 1 January gives 306.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // days since 0000-03-01 shifted to 0001-01-01
}

void CivilFromDays(int64_t days, int64_t& y, int& m, int& d) {
  days += 306;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  // Taking out the leap days first makes the division by 365 exact: day 1460, the 29 February
  // ending the fourth year, gives 1459 / 365 = 3 rather than 4.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the previous March-based year, so they get one added back.
  y = yoe + era * 400 + (m <= 2);
}

constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, Kind kind) {
  int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
  int64_t ticks = days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
  return FromTicks(ticks, kind);
}

DateTime DateTime::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
  // Nanoseconds to ticks: 123456789 becomes 1234567. The fraction comes from the same clock
  // reading as the whole second, so the two agree.
  int64_t fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count() / 100;
  if (fraction < 0) fraction = 0;
  DateTime whole = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec, Kind::Local);
  return FromTicks(whole.Ticks() + fraction, Kind::Local);
}

DateTime::Kind DateTime::GetKind() const {
  // The shift leaves only the two kind bits; both 2 and 3 fall to Local.
  switch (raw_ >> 62) {
    case 0: return Kind::Unspecified;
    case 1: return Kind::Utc;
    default: return Kind::Local;
  }
}

const char* DateTime::KindName() const {
  switch (GetKind()) {
    case Kind::Unspecified: return "Unspecified";
    case Kind::Utc: return "Utc";
    case Kind::Local: return "Local";
  }
  return "Unspecified";
}

std::string DateTime::ToIsoText() const {
  int64_t ticks = Ticks();
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  int64_t y;
  int m, d;
  CivilFromDays(days + DaysFromCivil(1, 1, 1), y, m, d);
  int64_t seconds = rest / kTicksPerSecond;
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%07lld", (long long)y, m, d,
                (long long)(seconds / 3600), (long long)(seconds / 60 % 60), (long long)(seconds % 60),
                (long long)(rest % kTicksPerSecond));
  return text;
}

}  // namespace engine
