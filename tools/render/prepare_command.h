#pragma once

// `orvane-render prepare ...`: argv holds the arguments after the word "prepare".
int RunPrepareCommand(int argc, char** argv);
