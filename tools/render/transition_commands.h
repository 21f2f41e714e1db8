#pragma once

// `orvane-render effects|frame|run|sheet ...`: argv holds the arguments after the command word.
int RunEffectsCommand(int argc, char** argv);
int RunFrameCommand(int argc, char** argv);
int RunRunCommand(int argc, char** argv);
int RunSheetCommand(int argc, char** argv);
