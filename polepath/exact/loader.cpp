#include "polepath/exact/exact_arithmetic.h"
#include "polepath/loader/module_loader.h"

namespace polepath {

const ExactArithmetic& exact_arithmetic() {
  static const ExactArithmetic& table =
      load_module_table<ExactArithmetic>("polepath-exact.so", "polepath_exact_arithmetic");
  return table;
}

}  // namespace polepath
