#include "music/win32/mci_playback.h"

#include <mmsystem.h>

#include <atomic>

#include "platform/win32/wide_text.h"

namespace music {
namespace {
std::wstring NewAlias() {
  static std::atomic<unsigned> count{0};
  return L"orvane_music_" + std::to_wstring(++count);
}
}  // namespace

MciPlayback::MciPlayback()
    : alias_(NewAlias()), window_([this](UINT message, WPARAM wParam, LPARAM) {
        // Only a play that ran to its end counts; a stop or a new play aborts the old one.
        if (message != MM_MCINOTIFY || wParam != MCI_NOTIFY_SUCCESSFUL || !playRequested_ || ended_) return;
        ended_ = true;
        if (OnEnd) OnEnd();
      }) {}

MciPlayback::~MciPlayback() {
  OnEnd = nullptr;
  CloseDevice();
}

bool MciPlayback::Send(const std::wstring& verb, const std::wstring& rest, std::wstring* answer) const {
  const std::wstring command = verb + L" " + alias_ + (rest.empty() ? L"" : L" " + rest);
  wchar_t text[128] = {};
  const MCIERROR error = mciSendStringW(command.c_str(), text, 128, window_.Handle());
  if (answer) *answer = text;
  return error == 0;
}

long long MciPlayback::StatusNumber(const wchar_t* item) const {
  std::wstring answer;
  if (!open_ || !Send(L"status", item, &answer)) return 0;
  return std::wcstoll(answer.c_str(), nullptr, 10);
}

void MciPlayback::CloseDevice() {
  if (open_) Send(L"close");
  open_ = false;
}

void MciPlayback::SetSource(const std::string& file) {
  CloseDevice();
  file_ = file;
  playRequested_ = false;
  ended_ = false;
  failed_ = false;
  if (file_.empty()) return;
  // "open FILE alias NAME" leaves the choice of device to MCI. The alias goes after the
  // quoted name, which may hold spaces and any script.
  const std::wstring command = L"open \"" + platform::Wide(file_) + L"\" alias " + alias_;
  open_ = mciSendStringW(command.c_str(), nullptr, 0, nullptr) == 0;
  failed_ = !open_ || !Send(L"set", L"time format milliseconds");
}

void MciPlayback::Play() {
  ended_ = false;
  playRequested_ = true;
  if (!open_ || failed_) return;
  failed_ = !Send(L"play", L"from 0 notify");
}

void MciPlayback::Stop() {
  playRequested_ = false;
  if (open_) Send(L"stop");
}

void MciPlayback::Clear() {
  Stop();
  CloseDevice();
  file_.clear();
  ended_ = false;
  failed_ = false;
}

bool MciPlayback::Paused() const {
  std::wstring mode;
  return open_ && Send(L"status", L"mode", &mode) && mode == L"paused";
}

long long MciPlayback::DurationMs() const { return StatusNumber(L"length"); }

long long MciPlayback::PositionMs() const { return ended_ ? DurationMs() : StatusNumber(L"position"); }

}  // namespace music
