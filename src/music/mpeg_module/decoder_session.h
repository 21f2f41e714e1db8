#pragma once
#include <mpg123.h>
#include <out123.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// One open MP3 track and the thread that plays it. Calls come from the host's main thread;
// the play thread only decodes and writes sound, so what the two share is atomic or taken
// under decoderLock_.
class DecoderSession {
 public:
  DecoderSession() = default;
  ~DecoderSession();
  DecoderSession(const DecoderSession&) = delete;
  DecoderSession& operator=(const DecoderSession&) = delete;

  // Each returns an MpegError (0 = done).
  int Open(const char* fileName);
  int Close();
  int SetPriority(int priority);
  int SetOutputDevice(int device, const char* outputFile);
  int Play(int startMs, int endMs, int* endFlag);
  int Restart();
  int Pause();
  int Stop();
  int Seek(int positionMs);
  int ResetPlayerMode();

  int Mode() const { return mode_.load(); }
  int PositionMs() const;
  int LengthMs() const { return lengthMs_; }
  int Frequency() const { return static_cast<int>(rate_); }
  int Bitrate();
  int Layer();

 private:
  int StartThread();
  void JoinThread();
  void PlayLoop(out123_handle* output, long long endSample);
  int SeekSamples(long long sample);

  mpg123_handle* decoder_ = nullptr;
  std::mutex decoderLock_;
  long rate_ = 0;
  int channels_ = 0;
  int lengthMs_ = 0;

  int priority_ = 0;
  int device_ = 0;
  std::string outputFile_;

  int startMs_ = 0;
  int endMs_ = 0;
  int* endFlag_ = nullptr;

  std::thread player_;
  std::atomic<int> mode_{0};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> pauseRequested_{false};
  std::mutex pauseLock_;
  std::condition_variable pauseWake_;
  std::atomic<long long> playedSamples_{0};
};
