// What the saver says without a sound server: the complaints of Qt's players and audio device
// list about the refused connection become one line; every other message goes on unchanged.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>
#include <vector>

#include "music/qt/sound_server_notice.h"

namespace {

std::vector<std::string> heard;

void Capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
  const std::string category = context.category ? context.category : "default";
  heard.push_back(category + ": " + message.toStdString());
}

void Warn(const char* category, const char* text) { QMessageLogger(nullptr, 0, nullptr, category).warning("%s", text); }

TEST(SoundServerNotice, SaysOnceThatTheShowRunsSilentAndPassesEverythingElse) {
  const QtMessageHandler before = qInstallMessageHandler(Capture);
  heard.clear();
  {
    music::SoundServerNotice notice;
    std::optional<music::SoundServerNotice> nested(std::in_place);
    Warn("default", "PulseAudioService: pa_context_connect() failed");
    Warn("qt.multimedia.player", "\"Failed to connect: Connection refused\"");
    nested.reset();  // the outer one still routes
    Warn("qt.multimedia.player", "\"Failed to connect: Connection refused\"");
    Warn("qt.multimedia.player", "\"Could not determine type of stream.\"");
    Warn("qt.network", "Failed to connect");
    Warn("default", "QStandardPaths: XDG_RUNTIME_DIR not set");
    QMessageLogger(nullptr, 0, nullptr, "qt.multimedia.player").info("Failed to connect");
  }
  Warn("qt.multimedia.player", "\"Failed to connect: Connection refused\"");
  qInstallMessageHandler(before);

  const std::vector<std::string> expected = {
      std::string("default: ") + music::kNoSoundServerNotice,
      "qt.multimedia.player: \"Could not determine type of stream.\"",
      "qt.network: Failed to connect",
      "default: QStandardPaths: XDG_RUNTIME_DIR not set",
      "qt.multimedia.player: Failed to connect",
      "qt.multimedia.player: \"Failed to connect: Connection refused\"",  // once the notice is gone
  };
  EXPECT_EQ(heard, expected);
}

}  // namespace
