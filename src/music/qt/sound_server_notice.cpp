#include "music/qt/sound_server_notice.h"

#include <QString>
#include <QtGlobal>

#include <atomic>

namespace music {
namespace {
int installs = 0;
QtMessageHandler previousHandler = nullptr;
std::atomic<bool> noticeGiven{false};

// The players' pipelines report the refused connection as a multimedia warning; Qt's audio
// device list, made with the first player, reports it in the default category.
bool TellsOfNoSoundServer(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg) return false;
  const QString category = QString::fromLatin1(context.category ? context.category : "default");
  if (category.startsWith(QLatin1String("qt.multimedia"))) return message.contains(QLatin1String("Failed to connect"));
  return category == QLatin1String("default") &&
         message.startsWith(QLatin1String("PulseAudioService: pa_context_connect() failed"));
}

void Route(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!TellsOfNoSoundServer(type, context, message)) {
    previousHandler(type, context, message);
    return;
  }
  if (noticeGiven.exchange(true)) return;
  const QMessageLogContext plain(nullptr, 0, nullptr, "default");
  previousHandler(QtWarningMsg, plain, QString::fromLatin1(kNoSoundServerNotice));
}
}  // namespace

SoundServerNotice::SoundServerNotice() {
  if (installs++ > 0) return;
  noticeGiven = false;
  previousHandler = qInstallMessageHandler(Route);
}

SoundServerNotice::~SoundServerNotice() {
  if (--installs > 0) return;
  qInstallMessageHandler(previousHandler);
}

}  // namespace music
