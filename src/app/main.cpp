/*
 * Turns the command line into a help text or a run's exit status.
 */
#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  airtime::CommandLine options;
  if (!airtime::ParseCommandLine(argc, argv, options)) return 2;
  if (options.showHelp) {
    airtime::PrintUsage();
    return 0;
  }
  return airtime::RunGame(options);
}
