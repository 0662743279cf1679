/*
 * Starts the program by handing the command line, a description of polepath and a pointer to
 * polepath_main to the shared console entry point, whose result becomes the exit status.
 */
#include "console/program_main.h"
#include "polepath/dialogue/polepath.h"

int main(int argc, char** argv) {
  // The adjacent literals join into one text, so each line but the last carries its own newline.
  // The keys are named here only as text: a key changed in the viewer has to be changed here by
  // hand.
  static constexpr console::ProgramInfo kInfo{
      "polepath",
      "polepath draws the root locus of 1 + K*G(s) = 0 for G(s) = N(s)/D(s): it lists the\n"
      "closed-loop roots of D(s) + K*N(s) for typed gains, sweeps a gain range and lets you\n"
      "walk the plotted locus with the arrow keys, reading X, Y and K.\n"
      "In the plot, D shows or hides the damping ratio, natural frequency and overshoot.\n"
      "G shows or hides a grid of damping ratio and natural frequency.\n"
      "+ (or =) zooms in on the cursor's point, - zooms back out.\n"
      "E shows the plot at equal scale (a unit as long across as down), and back again.\n"
      "L shows the landmarks (poles, zeros, asymptotes, breakaway points, crossings, ...).\n"
      "M shows or hides the landmarks marked on the plot.\n"
      "B shows or hides the branches: the whole locus of the typed gain range as curves.\n"
      "Z asks for a damping ratio and shows the points of the locus that have it.\n"
      "T shows the step response at the cursor's gain: final value, rise, peak, overshoot,\n"
      "undershoot and settling time beside its curve.\n"
      "S saves the plot as TITLE.png and its points as TITLE.csv in the current folder.",
      true, &polepath::polepath_main};
  return console::program_main(argc, argv, kInfo);
}
