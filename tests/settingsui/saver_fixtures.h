#pragma once
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "../support/run_program.h"
#include "core/process_start.h"
#include "platform/single_instance.h"

namespace testing_support {

// One application object for the whole test program, on Qt's offscreen platform unless the
// caller chose another (QT_QPA_PLATFORM=xcb with a DISPLAY shows the dialogs on a screen).
inline void EnsureApplication() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_settingsui";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// The saver file `exe` started with /c: the whole start sequence, as the program runs it.
inline std::unique_ptr<core::Runtime> StartSaver(const TempTree& tree, const std::string& exe) {
  auto rt = std::make_unique<core::Runtime>(core::ProcessContext{exe, {"/c"}, tree.env});
  core::PrepareWorkFolders(*rt);
  platform::InstanceGuard guard;
  core::StartProcess(*rt, guard);
  return rt;
}

// An unpackaged saver: a runtime file with its settings file beside it.
inline std::string UnpackagedSaver(const TempTree& tree, const std::string& settings) {
  tree.Write("saver/My Saver.002", settings);
  return tree.Write("saver/My Saver.scr", "runtime");
}

// A packaged saver made by orvane-pack from the real runtime: the settings plus plain members.
inline std::string PackagedSaver(const TempTree& tree, const std::string& settings,
                                 const std::vector<std::string>& plainMembers = {}) {
  const std::string bin = ORVANE_BIN_DIR;
  const std::string out = tree.Path("packed/My Saver.scr");
  std::filesystem::create_directories(tree.Path("packed"));
  std::vector<std::string> args = {bin + "orvane-pack", "--runtime", bin + "orvanesaver",
                                   "--settings", tree.Write("content/My Saver.ini", settings),
                                   "--out", out};
  for (const auto& member : plainMembers) {
    args.push_back("--plain");
    args.push_back(member);
  }
  if (RunProgram(args, {}).exitCode != 0) return {};
  return out;
}

}  // namespace testing_support
