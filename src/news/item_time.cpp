#include "news/item_time.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace news {

std::string ItemTimeText(std::optional<std::int64_t> utcSeconds) {
  if (!utcSeconds) return {};
  const QDateTime utc = QDateTime::fromSecsSinceEpoch(*utcSeconds, QTimeZone::utc());
  const int standardOffset = QTimeZone::systemTimeZone().standardTimeOffset(utc);
  // Shown as a wall-clock time: the zone is already applied, so none is named.
  const QDateTime local = utc.addSecs(standardOffset);
  const QLocale locale = QLocale::system();
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QRegularExpression("\\s*\\bt+\\b"));
  return (locale.toString(local.date(), QLocale::ShortFormat) + " " +
          locale.toString(local.time(), timeFormat.trimmed()))
      .toStdString();
}

}  // namespace news
