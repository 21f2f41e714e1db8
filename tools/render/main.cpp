// orvane-render: the picture and transition workbench. One word chooses the command.
#include <cstdio>
#include <cstring>

#include "prepare_command.h"
#include "transition_commands.h"

namespace {

// run receives only the arguments after the command word, and its result becomes the exit code of
// the program.
struct Command {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* summary;
};

// Both the dispatch in main and the usage text walk this table, so a new command needs just a row
// here.
const Command kCommands[] = {
    {"effects", RunEffectsCommand, "list the effect catalogue, one N<TAB>name line each"},
    {"frame", RunFrameCommand, "render one frame of a transition from OLD to NEW"},
    {"run", RunRunCommand, "render every frame of one transition run into a folder"},
    {"sheet", RunSheetCommand, "draw a contact sheet of all effects at a few progress values"},
    {"prepare", RunPrepareCommand, "prepare one picture for a surface as the show would"},
};

// The stream also decides the exit code: help that was asked for goes to stdout with 0, a usage
// mistake to stderr with 2.
int Usage(FILE* out) {
  std::fputs("usage: orvane-render COMMAND [ARG...]\n\ncommands:\n", out);
  for (const Command& command : kCommands) {
    std::fprintf(out, "  %-10s %s\n", command.name, command.summary);
  }
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr);
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) return Usage(stdout);
  for (const Command& command : kCommands) {
    // For "orvane-render frame A B" argc is 4, so the command sees two arguments with A as
    // argv[0].
    if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "orvane-render: unknown command %s\n", argv[1]);
  return Usage(stderr);
}
