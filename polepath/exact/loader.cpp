// The program's side of the exact module: its table, loaded with the first call.
#include "polepath/exact/exact_functions.h"
#include "polepath/loader/module_loader.h"

namespace polepath {

const ExactFunctions& exact_functions() {
  static const ExactFunctions& table =
      load_module_table<ExactFunctions>("polepath-exact.so", "polepath_exact_functions");
  return table;
}

}  // namespace polepath
