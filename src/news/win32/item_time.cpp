#include "news/item_time.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace news {

std::string ItemTimeText(std::optional<std::int64_t> utcSeconds) {
  if (!utcSeconds) return {};
  // Moved by the zone's standard bias alone: daylight saving is not applied.
  TIME_ZONE_INFORMATION zone{};
  GetTimeZoneInformation(&zone);
  const std::int64_t localSeconds = *utcSeconds - std::int64_t{zone.Bias} * 60;
  // Seconds since 1970 in the system's 100-nanosecond ticks since 1601.
  const std::uint64_t ticks = static_cast<std::uint64_t>(localSeconds + 11644473600LL) * 10000000ULL;
  FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME local{};
  if (!FileTimeToSystemTime(&file, &local)) return {};
  wchar_t date[128] = {}, time[128] = {};
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 128, nullptr);
  GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &local, nullptr, time, 128);
  return platform::Narrow(date) + " " + platform::Narrow(time);
}

}  // namespace news
