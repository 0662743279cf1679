// The program's side of the exact module: its table, loaded with the first call.
#include "polepath/exact/exact_functions.h"
#include "polepath/loader/module_loader.h"

namespace polepath {

const ExactArithmetic& exact_arithmetic() {
  static const ExactArithmetic& table =
      load_module_table<ExactArithmetic>("polepath-exact.so", "polepath_exact_arithmetic");
  return table;
}

}  // namespace polepath
