#include <cstdio>

#include "transition_commands.h"
#include "transitions/catalog.h"

int RunEffectsCommand(int argc, char** /*argv*/) {
  if (argc != 0) {
    std::fputs("usage: orvane-render effects\n", stderr);
    return 2;
  }
  for (int n = 1; n <= transitions::kEffectCount; ++n)
    std::printf("%d\t%s\n", n, transitions::LookupEffect(n)->Name);
  return 0;
}
