#include "console/program_main.h"
#include "scatterview/scatterview.h"

int main(int argc, char** argv) {
  return console::program_main(argc, argv, "scatterview", &scatterview::scatterview_main);
}
