/*
 * Passes the command line and a fixed description of scatterview, with its name, help text and
 * entry function, to the shared console runner, whose result becomes the exit status.
 */
#include "console/program_main.h"
#include "scatterview/scatterview.h"

int main(int argc, char** argv) {
  // Static, so the description outlives every use the runner makes of it.
  static constexpr console::ProgramInfo kInfo{
      "scatterview",
      "scatterview reads 100 (x, y) points from a data file and shows them as a dot plot\n"
      "that you walk with the arrow keys, with a rectangular (X, Y) or polar (R, A) readout.\n"
      "In the plot, + (or =) zooms in on the cursor's point, - zooms back out.\n"
      "E shows the plot at equal scale (a unit as long across as down), and back again.\n"
      "S saves the plot as TITLE.png and its points as TITLE.csv in the current folder.",
      true, &scatterview::scatterview_main};
  return console::program_main(argc, argv, kInfo);
}
