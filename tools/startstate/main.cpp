// orvane-inspect SAVER [ARG...]: runs the start sequence of a saver file as if it had been
// started with those arguments, opens no window, prints the resulting state as one JSON object
// and runs the exit clean-up.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/process_start.h"
#include "core/startup.h"
#include "platform/process_paths.h"
#include "state_json.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  if (arguments.size() < 2 || arguments[1] == "--help") {
    std::fprintf(arguments.size() < 2 ? stderr : stdout,
                 "usage: orvane-inspect SAVER [ARG...]\n"
                 "Runs the start sequence of the saver file SAVER as if it had been started with\n"
                 "ARG... (argument 0 = SAVER), opens no window, prints the state as JSON on\n"
                 "standard output, then empties the work folders as the saver does at exit.\n");
    return arguments.size() < 2 ? 2 : 0;
  }
  // The saver is named as if the system had started it: by its full path.
  core::ProcessContext context{platform::AbsolutePath(arguments[1]),
                               std::vector<std::string>(arguments.begin() + 2, arguments.end()),
                               platform::Environment::FromProcess()};
  core::Runtime rt(std::move(context));
  core::PrepareWorkFolders(rt);

  platform::InstanceGuard guard;
  nlohmann::ordered_json out;
  switch (core::StartProcess(rt, guard)) {
    case core::StartOutcome::HandOff:
      out["InstallHandOff"] = true;
      break;
    case core::StartOutcome::SecondInstance:
      out["InstallHandOff"] = false;
      out["SecondInstance"] = true;
      break;
    case core::StartOutcome::Started:
      out = StateJson(rt);
      break;
  }
  // Settings made on Windows carry texts that are not UTF-8; JSON cannot hold those bytes.
  std::cout << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  rt.Package.reset();
  core::ClearWorkFolders(rt);
  return 0;
}
