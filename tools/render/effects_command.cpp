/*
 * Prints the effect table, one number, tab and name to a line; arguments are refused with exit
 * code 2.
 */
#include <cstdio>

#include "transition_commands.h"
#include "transitions/catalog.h"

int RunEffectsCommand(int argc, char** /*argv*/) {
  if (argc != 0) {
    std::fputs("usage: orvane-render effects\n", stderr);
    return 2;
  }
  for (const transitions::TEffect& effect : transitions::EffectTable())
    std::printf("%d\t%s\n", effect.Number, effect.Name);
  return 0;
}
