// The decoder module on its own: its entry points, decoding, and what the player refuses.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "../core/test_support.h"
#include "../core/zip_maker.h"
#include "core/file_helpers.h"
#include "core/package.h"
#include "music/background_music.h"
#include "music/mpeg_player.h"
#include "sound_fixture.h"

namespace {

// Checks the MPEG decoder module at three levels. The ModuleCalls fixture loads the library by
// hand and drives its entry points directly: open a track, play it into a WAV file, wait for the
// end flag, then look for the tones in that file. Around it, one test compares the exported
// symbols with a fixed list, one gives TMPEGPlayer folders whose library does or doesn't load, and
// the last lets BackgroundMusic unpack the module from a packaged saver. They all use the build's
// module through this path, joined without a separator, so the directory macro has to end in a
// slash.
const std::string kModule = std::string(ORVANE_MODULE_DIR) + music::kMpegModuleName;

TEST(DecoderModule, ExportsExactlyItsEntryPoints) {
  const auto nm = testing_support::RunProgram({"/usr/bin/nm", "-D", "--defined-only", "--format=posix", kModule}, {});
  ASSERT_EQ(nm.exitCode, 0);
  std::set<std::string> exported;
  std::istringstream lines(nm.out);
  // In the posix format a line holds name, type, value and size; getline swallows the last two so
  // that the next read starts at a name. Only T (code) and W (weak) symbols count, so exported
  // data would not be noticed.
  for (std::string name, type, rest; lines >> name >> type && std::getline(lines, rest);)
    if (type == "T" || type == "W") exported.insert(name);
  const std::set<std::string> expected = {
      "init", "deinit", "Open", "Pause", "Restart", "Stop", "SetPriority", "SetOutputDevice", "Play", "Close",
      "GetFrequency", "GetBitrate", "GetLayer", "GetPlayerMode", "GetCurrentPos", "GetLength",
      "ResetPlayerMode", "Seek", "LastError"};
  // Equality works both ways: a missing entry point fails, and so does a helper function that
  // leaks out of the module.
  EXPECT_EQ(exported, expected);
}

// The module loaded by hand, writing its sound into a WAV file instead of a sound server.
class ModuleCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a later call.
    // RTLD_LOCAL keeps names as general as "Open" and "Close" out of the lookups of other
    // libraries.
    handle_ = ::dlopen(kModule.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr);
    ASSERT_EQ(Fn<MpegInitFn>("init")() != 0, true);
  }
  void TearDown() override {
    // TearDown also runs after a fatal failure in SetUp, so the handle may be null here. deinit
    // has to come before dlclose, which may unmap its code.
    if (handle_) {
      Fn<MpegDeinitFn>("deinit")();
      ::dlclose(handle_);
    }
  }
  // The cast checks nothing: F must be the function type that belongs to the entry point `name`.
  template <typename F>
  F Fn(const char* name) { return reinterpret_cast<F>(::dlsym(handle_, name)); }
  int LastError() { return Fn<MpegLastErrorFn>("LastError")(); }

  // Plays the open track into `wav` and waits for the end flag.
  bool PlayInto(const std::string& wav, int startMs, int endMs) {
    Fn<MpegSetPriorityFn>("SetPriority")(kMpegPriorityNormal);
    Fn<MpegSetOutputDeviceFn>("SetOutputDevice")(kMpegDefaultDevice, wav.c_str());
    endFlag_ = 0;
    if (!Fn<MpegPlayFn>("Play")(startMs, endMs, &endFlag_)) return false;
    // The module reports the end through the pointer given to Play, hence the atomic read. The
    // flag is a member, so the pointer stays valid if this wait gives up after 30 s.
    return music_test::WaitFor([this] { return __atomic_load_n(&endFlag_, __ATOMIC_ACQUIRE) == 1; }, 30000);
  }
  // The tones in a WAV file, resampled to the analysis rate.
  std::vector<music_test::HeardTone> TonesIn(const std::string& wav) {
    const std::string raw = wav + ".raw";
    // Raw signed 16-bit mono at 8000 Hz is also the form in which Recorder captures sound for
    // HeardTones.
    testing_support::RunProgram({"/usr/bin/sox", wav, "-r", "8000", "-c", "1", "-b", "16", "-e", "signed", "-t", "raw", raw}, {});
    return music_test::HeardTones(raw, {440, 660});
  }

  testing_support::TempTree tree_;
  void* handle_ = nullptr;
  int endFlag_ = 0;
};

TEST_F(ModuleCalls, DecodesATrackWholeOrInPart) {
  const std::string mp3 = music_test::MakeTone(tree_.Path("a.mp3"), 440, 1.5);
  ASSERT_TRUE(Fn<MpegOpenFn>("Open")(mp3.c_str()));
  EXPECT_EQ(LastError(), 0);
  // An MP3 consists of whole frames, 1152 samples or about 26 ms each at 44100 Hz, and the encoder
  // adds padding, so the length is not exactly 1500. The tolerance is about three frames.
  EXPECT_NEAR(Fn<MpegGetLengthFn>("GetLength")(), 1500, 80);
  EXPECT_EQ(Fn<MpegGetFrequencyFn>("GetFrequency")(), 44100);
  EXPECT_EQ(Fn<MpegGetLayerFn>("GetLayer")(), 3);
  // MakeTone encodes with lame at 128 kbit/s from a 44100 Hz WAV, which fixes this value and the
  // frequency above.
  EXPECT_EQ(Fn<MpegGetBitrateFn>("GetBitrate")(), 128);

  // An end of 0 means play to the end of the track, not an empty range.
  ASSERT_TRUE(PlayInto(tree_.Path("whole.wav"), 0, 0));
  EXPECT_EQ(Fn<MpegGetPlayerModeFn>("GetPlayerMode")(), kMpegFinished);
  EXPECT_NEAR(Fn<MpegGetCurrentPosFn>("GetCurrentPos")(), 1500, 80);
  // The finished mode stays until it is reset; the reset leads to stopped, with the track still
  // open for the next play.
  Fn<MpegResetPlayerModeFn>("ResetPlayerMode")();
  EXPECT_EQ(Fn<MpegGetPlayerModeFn>("GetPlayerMode")(), kMpegStopped);
  const auto whole = TonesIn(tree_.Path("whole.wav"));
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].hz, 440);
  EXPECT_NEAR(whole[0].endMs - whole[0].startMs, 1500, 150);

  // From 500 ms to 1000 ms only.
  ASSERT_TRUE(PlayInto(tree_.Path("part.wav"), 500, 1000));
  const auto part = TonesIn(tree_.Path("part.wav"));
  ASSERT_EQ(part.size(), 1u);
  EXPECT_NEAR(part[0].endMs - part[0].startMs, 500, 100);

  // Stop succeeds even though the track has already played to its end.
  EXPECT_TRUE(Fn<MpegStopFn>("Stop")());
  EXPECT_TRUE(Fn<MpegCloseFn>("Close")());
  EXPECT_EQ(Fn<MpegGetPlayerModeFn>("GetPlayerMode")(), kMpegClosed);
}

TEST_F(ModuleCalls, FailedCallsLeaveAnError) {
  const std::string empty = tree_.Write("empty.mp3", "");
  // Not empty, but without a frame to find: an MPEG audio frame starts with the byte 0xFF, and 'x'
  // is 0x78.
  const std::string text = tree_.Write("text.mp3", std::string(4000, 'x'));
  int flag = 0;
  // The calls run in this order on one module instance, so the play and restart entries also rely
  // on the failed opens before them leaving nothing open.
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"open of a missing file", [&] { return Fn<MpegOpenFn>("Open")(tree_.Path("none.mp3").c_str()); }},
      {"open of an empty file", [&] { return Fn<MpegOpenFn>("Open")(empty.c_str()); }},
      {"open of text", [&] { return Fn<MpegOpenFn>("Open")(text.c_str()); }},
      {"open without a name", [&] { return Fn<MpegOpenFn>("Open")(nullptr); }},
      {"play with nothing open", [&] { return Fn<MpegPlayFn>("Play")(0, 0, &flag); }},
      {"restart with nothing open", [&] { return Fn<MpegRestartFn>("Restart")(); }},
      {"unknown output device", [&] { return Fn<MpegSetOutputDeviceFn>("SetOutputDevice")(7, nullptr); }},
      {"unknown priority", [&] { return Fn<MpegSetPriorityFn>("SetPriority")(9); }},
  };
  for (const auto& [what, call] : calls) {
    EXPECT_EQ(call(), 0) << what;
    EXPECT_GT(LastError(), 0) << what;
  }
  // A refused play must not signal an end, or a caller would take it for a finished track.
  EXPECT_EQ(flag, 0);
}

TEST(MpegPlayer, RefusesAModuleThatIsIncompleteOrNoLibrary) {
  testing_support::TempTree tree;
  tree.Write("text/" + std::string(music::kMpegModuleName), "not a library");
  struct Case {
    std::string folder;
    bool loads;
  };
  const Case cases[] = {
      {"", true},  // by bare name through the program's library search path
      {ORVANE_TEST_MISSING_EXPORT_DIR, false},
      {tree.Path("text/"), false},
      {tree.Path("nowhere/"), false},
  };
  for (const auto& c : cases) {
    music::TMPEGPlayer player;
    player.LibraryFolder = c.folder;
    // The track need not exist: the case that loads stops at the library, and the others must be
    // refused before any track matters.
    player.StreamName = "/any/track.mp3";
    EXPECT_EQ(player.LoadLibrary(), c.loads) << c.folder;
    EXPECT_EQ(player.LibraryLoaded(), c.loads) << c.folder;
    if (!c.loads) {
      EXPECT_EQ(player.LastErrorText(), "Can't load MPEG library");
      EXPECT_FALSE(player.Open());
      EXPECT_FALSE(player.Play());
    }
  }
}

// A packaged saver carries the module as "MPEGDLL.DLL": it is put into the library folder
// when missing there, and only when this machine can load it.
TEST(DecoderLibrary, TakenFromThePackageOnlyWhenLoadableHere) {
  const std::string module = testing_support::ReadFile(kModule);
  ASSERT_FALSE(module.empty());
  struct Case {
    const char* name;
    std::string member;
    bool zipped;
    bool placed;
  };
  const Case cases[] = {
      {"plain module", module, false, true},
      {"zipped module", module, true, true},
      {"library of another system", "MZ\x90" + std::string(3000, '\0'), false, false},
  };
  for (const auto& c : cases) {
    testing_support::TempTree tree;
    const std::string stored = c.zipped ? testing_support::MakeZip({{"MPEGDLL.DLL", c.member}}) : c.member;
    const std::string runtime(1000, 'R');
    // The runtime part is 1000 bytes, so the member starts at offset 1000, and _2 is the offset
    // just past it. The foreign library has 3 + 3000 bytes, which gives _2=4003. A member stored
    // without zipping is also listed under [notzip].
    const std::string settings = "[zippos]\nMPEGDLL.DLL_1=1000\nMPEGDLL.DLL_2=" +
                                 std::to_string(1000 + stored.size()) + "\n" +
                                 (c.zipped ? "" : "[notzip]\nMPEGDLL.DLL=1\n");
    const std::string exe = tree.Write(
        "s.scr", testing_support::SaverBytes(runtime, stored, "s.ini", testing_support::MakeZip({{"s.ini", settings}})));
    core::Runtime rt = testing_support::StartedRuntime(tree, exe);
    core::DetectPackage(rt);
    core::LocateSettings(rt);
    core::LoadSettings(rt);
    // Each case has a fresh tree, so the folder exists but holds no module left by an earlier
    // case.
    std::filesystem::create_directories(rt.SystemFolder);
    music::MusicFrontEnd frontEnd;
    music::BackgroundMusic(rt, frontEnd).EnsureDecoderLibrary();
    const std::string target = rt.SystemFolder + music::kMpegModuleName;
    EXPECT_EQ(core::FileExists(target), c.placed) << c.name;
    if (c.placed) {
      // Both the plain and the zipped member must come out as the same bytes as the build's
      // module.
      EXPECT_EQ(testing_support::ReadFile(target), module) << c.name;
    }
  }

  // One that is there already stays as it is.
  testing_support::TempTree tree;
  core::Runtime rt = testing_support::StartedRuntime(tree, tree.Write("s.scr", "runtime"));
  const std::string existing = tree.Write("prefix/lib/orvane/" + std::string(music::kMpegModuleName), "OURS");
  // Set by hand, since this saver file is only the word "runtime" with no package behind it.
  rt.Packaged = true;
  music::MusicFrontEnd frontEnd;
  music::BackgroundMusic(rt, frontEnd).EnsureDecoderLibrary();
  // "OURS" is no library, so being unloadable is no reason to replace a file that is already
  // there.
  EXPECT_EQ(testing_support::ReadFile(existing), "OURS");
}

}  // namespace
