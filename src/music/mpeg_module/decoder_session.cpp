/*
 * Decodes an MP3 track with mpg123 and feeds it to out123 from a thread of its own. Open prepares
 * the decoder, StartThread seeks, opens the output and starts PlayLoop, and PlayLoop reads chunks
 * until the end of the range or a stop request. JoinThread ends that thread and has to come before
 * the decoder is deleted or another thread is started. The calls set mode_ to playing, paused,
 * stopped or closed; the loop itself sets it to finished.
 */
#include "decoder_session.h"

#include <algorithm>
#include <vector>

#include "music/mpeg_module/play_thread.h"
#include "music/mpeg_module_api.h"

namespace {
// Frames of 16-bit samples per write: short enough that Stop and Pause are noticed at once.
constexpr std::size_t kChunkBytes = 4608;
// The sound server's buffer: short enough that a stop during the final drain is not held up,
// long enough that the play thread wakes no more often than the mpg123 player's does.
constexpr double kDeviceBufferSeconds = 0.5;
}  // namespace

DecoderSession::~DecoderSession() { Close(); }

int DecoderSession::Open(const char* fileName) {
  if (!fileName || !*fileName) return kMpegBadArgument;
  // Joins the play thread before the old decoder goes. An open that fails after this leaves the
  // session closed.
  Close();
  int err = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &err);
  if (!decoder) return kMpegDecoderFailed;
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Always 16-bit samples, at whatever rate and channel count the file has.
  mpg123_format_none(decoder);
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  // PlayLoop counts two bytes per sample, so no other encoding may be let in.
  for (std::size_t i = 0; i < count; ++i)
    mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_open(decoder, fileName) != MPG123_OK ||
      mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
      mpg123_scan(decoder) != MPG123_OK) {
    mpg123_delete(decoder);
    return kMpegUnreadable;
  }
  const off_t samples = mpg123_length(decoder);
  if (samples <= 0) {
    mpg123_delete(decoder);
    return kMpegUnreadable;
  }
  decoder_ = decoder;
  rate_ = rate;
  channels_ = channels;
  // Samples count per channel: 441000 of them at 44100 Hz give 10000 ms.
  lengthMs_ = static_cast<int>(samples * 1000LL / rate);
  playedSamples_ = 0;
  mode_ = kMpegStopped;
  return kMpegOk;
}

int DecoderSession::Close() {
  JoinThread();
  if (decoder_) {
    mpg123_close(decoder_);
    mpg123_delete(decoder_);
    decoder_ = nullptr;
  }
  rate_ = 0;
  channels_ = 0;
  lengthMs_ = 0;
  playedSamples_ = 0;
  // Set after the join, so that a thread just finishing cannot overwrite it with kMpegFinished.
  mode_ = kMpegClosed;
  return kMpegOk;
}

int DecoderSession::SetPriority(int priority) {
  if (priority < kMpegPriorityNormal || priority > kMpegPriorityIdle) return kMpegBadArgument;
  priority_ = priority;
  return kMpegOk;
}

int DecoderSession::SetOutputDevice(int device, const char* outputFile) {
  if (device != kMpegDefaultDevice) return kMpegBadArgument;
  device_ = device;
  outputFile_ = outputFile ? outputFile : "";
  return kMpegOk;
}

int DecoderSession::Play(int startMs, int endMs, int* endFlag) {
  if (!decoder_) return kMpegNoTrack;
  if (startMs < 0 || endMs < 0 || (endMs > 0 && endMs <= startMs)) return kMpegBadArgument;
  if (mode_ == kMpegPlaying || mode_ == kMpegPaused) return kMpegBusy;
  // A play that ran to its end leaves a thread that is over but still joinable; assigning a new
  // one over it would terminate the program.
  JoinThread();
  startMs_ = startMs;
  endMs_ = endMs;
  endFlag_ = endFlag;
  return StartThread();
}

int DecoderSession::Restart() {
  if (!decoder_) return kMpegNoTrack;
  if (mode_ == kMpegPaused) {
    {
      // The flag changes under the lock so that PlayLoop cannot miss the wake-up between testing
      // it and going to sleep.
      std::lock_guard lock(pauseLock_);
      pauseRequested_ = false;
      mode_ = kMpegPlaying;
    }
    pauseWake_.notify_all();
    return kMpegOk;
  }
  if (mode_ == kMpegPlaying) return kMpegOk;
  JoinThread();
  return StartThread();
}

int DecoderSession::Pause() {
  if (mode_ != kMpegPlaying) return decoder_ ? kMpegBusy : kMpegNoTrack;
  std::lock_guard lock(pauseLock_);
  pauseRequested_ = true;
  mode_ = kMpegPaused;
  return kMpegOk;
}

int DecoderSession::Stop() {
  if (!decoder_) return kMpegNoTrack;
  JoinThread();
  mode_ = kMpegStopped;
  return kMpegOk;
}

int DecoderSession::Seek(int positionMs) {
  if (!decoder_) return kMpegNoTrack;
  if (positionMs < 0 || positionMs > lengthMs_) return kMpegBadArgument;
  // Widened first: 600000 ms at 44100 Hz is 26460000000 before the division, too much for 32 bits.
  return SeekSamples(static_cast<long long>(positionMs) * rate_ / 1000);
}

int DecoderSession::ResetPlayerMode() {
  // Exchanges only kMpegFinished, so a track that is playing or paused keeps its mode.
  int finished = kMpegFinished;
  mode_.compare_exchange_strong(finished, kMpegStopped);
  return kMpegOk;
}

int DecoderSession::PositionMs() const {
  return rate_ > 0 ? static_cast<int>(playedSamples_.load() * 1000 / rate_) : 0;
}

int DecoderSession::Bitrate() {
  if (!decoder_) return 0;
  std::lock_guard lock(decoderLock_);
  mpg123_frameinfo info{};
  return mpg123_info(decoder_, &info) == MPG123_OK ? info.bitrate : 0;
}

int DecoderSession::Layer() {
  if (!decoder_) return 0;
  std::lock_guard lock(decoderLock_);
  mpg123_frameinfo info{};
  return mpg123_info(decoder_, &info) == MPG123_OK ? info.layer : 0;
}

int DecoderSession::SeekSamples(long long sample) {
  std::lock_guard lock(decoderLock_);
  const off_t at = mpg123_seek(decoder_, static_cast<off_t>(sample), SEEK_SET);
  if (at < 0) return kMpegDecoderFailed;
  // The decoder reports the sample it reached, and PlayLoop counts on from there.
  playedSamples_ = at;
  return kMpegOk;
}

int DecoderSession::StartThread() {
  if (const int err = SeekSamples(static_cast<long long>(startMs_) * rate_ / 1000)) return err;
  out123_handle* output = out123_new();
  if (!output) return kMpegOutputFailed;
  out123_param_string(output, OUT123_NAME, "Orvane music");
  out123_param_float(output, OUT123_DEVICEBUFFER, kDeviceBufferSeconds);
  out123_param_int(output, OUT123_FLAGS, OUT123_QUIET);
  const bool toFile = !outputFile_.empty();
  if (out123_open(output, toFile ? "wav" : SoundOutputDrivers(), toFile ? outputFile_.c_str() : nullptr) != OUT123_OK ||
      out123_start(output, rate_, channels_, MPG123_ENC_SIGNED_16) != OUT123_OK) {
    out123_del(output);
    return kMpegOutputFailed;
  }
  const long long endSample = endMs_ > 0 ? static_cast<long long>(endMs_) * rate_ / 1000 : -1;
  // JoinThread leaves the stop request set, and uncleared it would end the new loop at once. The
  // mode is set before the thread starts, so that the finish of a very short play is not
  // overwritten.
  stopRequested_ = false;
  pauseRequested_ = false;
  mode_ = kMpegPlaying;
  // The thread owns the output from here on and deletes it when the loop is over.
  player_ = std::thread([this, output, endSample] {
    SetPlayThreadPriority(priority_);
    PlayLoop(output, endSample);
    // A stop drops what is still buffered; the natural end has been drained already.
    if (stopRequested_) out123_drop(output);
    out123_del(output);
  });
  return kMpegOk;
}

void DecoderSession::PlayLoop(out123_handle* output, long long endSample) {
  const int frameBytes = channels_ * 2;
  std::vector<unsigned char> chunk(kChunkBytes);
  while (!stopRequested_) {
    if (pauseRequested_) {
      std::unique_lock lock(pauseLock_);
      // A stop request ends the wait too, otherwise JoinThread would hang on a paused play.
      pauseWake_.wait(lock, [this] { return !pauseRequested_ || stopRequested_; });
      continue;
    }
    std::size_t bytes = 0;
    int err;
    {
      // Held for the decoding only, not for the write, which can block while the output's buffer
      // is full.
      std::lock_guard lock(decoderLock_);
      err = mpg123_read(decoder_, chunk.data(), chunk.size(), &bytes);
    }
    const long long played = playedSamples_.load();
    // With endSample 44100 and 43776 played, a stereo chunk of 1152 frames is cut to 324 frames,
    // or 1296 bytes. After a seek past the end the maximum gives zero instead of a negative count.
    if (endSample >= 0 && played + static_cast<long long>(bytes / frameBytes) > endSample)
      bytes = static_cast<std::size_t>(std::max(0LL, endSample - played)) * frameBytes;
    if (bytes > 0) {
      out123_play(output, chunk.data(), bytes);
      playedSamples_ += static_cast<long long>(bytes / frameBytes);
    }
    // Tested after the write, since the last read may bring samples along with its end code. A
    // decoding error also leaves the loop and then counts as the end of the track.
    const bool atEnd = err == MPG123_DONE || (endSample >= 0 && playedSamples_ >= endSample);
    if (atEnd || (err != MPG123_OK && err != MPG123_NEW_FORMAT)) break;
  }
  if (stopRequested_) return;
  // Waits until the buffered sound has been heard. The end flag comes last, so whoever sees it set
  // also finds the mode at kMpegFinished.
  out123_drain(output);
  mode_ = kMpegFinished;
  if (endFlag_) __atomic_store_n(endFlag_, 1, __ATOMIC_RELEASE);
}

void DecoderSession::JoinThread() {
  if (!player_.joinable()) return;
  {
    std::lock_guard lock(pauseLock_);
    stopRequested_ = true;
  }
  pauseWake_.notify_all();
  player_.join();
}
