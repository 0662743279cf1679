/*
 * Passes a fixed name, description and entry function to the shared console runner and returns
 * that runner's result as the exit status.
 */
#include "console/program_main.h"
#include "stabcheck/stabcheck.h"

int main(int argc, char** argv) {
  static constexpr console::ProgramInfo kInfo{
      "stabcheck",
      "stabcheck builds the Routh-Hurwitz array of a polynomial of order 1 to 7 and reports\n"
      "how many of its roots lie in the right half-plane, on the jw-axis and in the left\n"
      "half-plane.",
      false, &stabcheck::stabcheck_main};
  return console::program_main(argc, argv, kInfo);
}
