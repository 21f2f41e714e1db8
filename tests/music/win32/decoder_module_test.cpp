// mpegdll.dll on its own: its exports, and an MP3 decoded through them into a WAV file.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <thread>

#include "music/mpeg_module_api.h"

namespace {

// Loads the decoder module into the test process and checks it from two sides: the names in its
// export directory, read straight from the mapped image, and a full decode driven through function
// pointers looked up by name. The fixture loads the module before each test and frees it
// afterwards. The decode test goes from init through Open, SetOutputDevice and Play to Close and
// deinit, then measures the length and pitch of the WAV that was written.
const std::string kModule = std::string(ORVANE_BIN_DIR) + "mpegdll.dll";

// The names in the module's export directory.
std::set<std::string> ExportedNames(HMODULE module) {
  // A module handle is the address the image is mapped at, so the relative addresses in its
  // headers become pointers by adding them to base, with no translation through the section table.
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::set<std::string> found;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    found.insert(reinterpret_cast<const char*>(base + names[i]));
  // An export that has only an ordinal adds to NumberOfFunctions but not to NumberOfNames, so
  // equal counts rule one out.
  EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames);  // none by number alone
  return found;
}

class DecoderModule : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(kModule.c_str());
    ASSERT_NE(module_, nullptr) << kModule;
  }
  void TearDown() override {
    // TearDown also runs after the assertion in SetUp has failed, when module_ is still null.
    if (module_) FreeLibrary(module_);
  }
  template <typename F>
  F Fn(const char* name) {
    // Nothing checks the cast, so F has to be the exported function's own type.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }
  HMODULE module_ = nullptr;
};

TEST_F(DecoderModule, ExportsExactlyItsEntryPointsUnderTheirPlainNames) {
  const std::set<std::string> expected = {
      "init", "deinit", "Open", "Pause", "Restart", "Stop", "SetPriority", "SetOutputDevice", "Play", "Close",
      "GetFrequency", "GetBitrate", "GetLayer", "GetPlayerMode", "GetCurrentPos", "GetLength",
      "ResetPlayerMode", "Seek", "LastError"};
  EXPECT_EQ(ExportedNames(module_), expected);
}

// A 1.5-second 440 Hz tone in stereo at 44100 Hz (made by the MP3 fixture), played into a file.
TEST_F(DecoderModule, DecodesAnMp3IntoTheOutputFile) {
  ASSERT_NE(Fn<MpegInitFn>("init")(), 0);
  // The failed Open comes first, so the Open below also shows that a failure leaves the module
  // usable.
  EXPECT_EQ(Fn<MpegOpenFn>("Open")("no such file.mp3"), 0);
  EXPECT_EQ(Fn<MpegLastErrorFn>("LastError")(), kMpegUnreadable);
  ASSERT_NE(Fn<MpegOpenFn>("Open")(ORVANE_TEST_MP3), 0) << Fn<MpegLastErrorFn>("LastError")();
  EXPECT_EQ(Fn<MpegGetFrequencyFn>("GetFrequency")(), 44100);
  EXPECT_EQ(Fn<MpegGetLayerFn>("GetLayer")(), 3);
  // An MP3 holds whole frames of 1152 samples, about 26 ms each at 44100 Hz, so the length can
  // exceed the tone's by a frame or two.
  EXPECT_NEAR(Fn<MpegGetLengthFn>("GetLength")(), 1500, 60);

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string wav = std::string(temp) + "orvane-decoded-" + std::to_string(GetCurrentProcessId()) + ".wav";
  ASSERT_NE(Fn<MpegSetOutputDeviceFn>("SetOutputDevice")(kMpegDefaultDevice, wav.c_str()), 0);
  int ended = 0;
  ASSERT_NE(Fn<MpegPlayFn>("Play")(0, 0, &ended), 0);
  // Waits at most 600 times 50 ms, or 30 seconds; running out of time shows up as a failed check
  // of ended below.
  for (int i = 0; i < 600 && !__atomic_load_n(&ended, __ATOMIC_ACQUIRE); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Fn<MpegGetPlayerModeFn>("GetPlayerMode")(), kMpegFinished);
  Fn<MpegCloseFn>("Close")();
  Fn<MpegDeinitFn>("deinit")();

  std::ifstream in(wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  DeleteFileA(wav.c_str());
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // 16-bit stereo samples after the header: about 1.5 s of them, with a tone of 440 Hz in.
  const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data() + 44);
  const std::size_t frames = (bytes.size() - 44) / 4;
  EXPECT_NEAR(frames / 44100.0, 1.5, 0.1);
  int crossings = 0;
  // Counts sign changes in the left channel only. A tone crosses zero twice per period, so 440 Hz
  // over 1.5 s gives about 1320 crossings, and half of that divided by 1.5 is 440 again.
  for (std::size_t i = 1; i < frames; ++i)
    crossings += (samples[2 * (i - 1)] < 0) != (samples[2 * i] < 0);
  EXPECT_NEAR(crossings / 2.0 / (frames / 44100.0), 440, 20);
}

}  // namespace
