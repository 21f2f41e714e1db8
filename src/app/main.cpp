// orvanesaver: the saver runtime's entry.
#include <string>
#include <vector>

#include "app/exit_cleanup.h"
#include "app/run_mode_window.h"
#include "core/process_start.h"
#include "core/startup.h"
#include "platform/process_paths.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  // The first argument becomes the program's path and the rest its arguments; with an empty list
  // both stay empty, and the offset of 0 keeps the iterator within the vector.
  core::ProcessContext context{arguments.empty() ? std::string() : arguments.front(),
                               std::vector<std::string>(arguments.begin() + (arguments.empty() ? 0 : 1),
                                                        arguments.end()),
                               platform::Environment::FromProcess()};
  core::Runtime rt(std::move(context));
  core::PrepareWorkFolders(rt);
  // Declared after rt, so it is destroyed first and its clean-up still has a live runtime to read.
  ExitCleanup cleanup(rt);

  platform::InstanceGuard guard;
  // A start that ends in another outcome is no error: exit code 0, no window.
  if (core::StartProcess(rt, guard) != core::StartOutcome::Started) return 0;
  return RunModeWindow(rt, argc, argv);
}
