#include "console/program_main.h"
#include "stabcheck/stabcheck.h"

int main(int argc, char** argv) {
  return console::program_main(argc, argv, "stabcheck", &stabcheck::stabcheck_main);
}
