/*
 * Hands the command line and polepath_main to the console runner.
 */
#include "console/program_main.h"
#include "polepath/polepath.h"

int main(int argc, char** argv) {
  return console::program_main(argc, argv, "polepath", &polepath::polepath_main);
}
