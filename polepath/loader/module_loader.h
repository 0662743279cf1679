// polepath's modules: parts built as shared objects of their own and loaded when first needed,
// so that the libraries they link cost the program's start nothing.
#pragma once

namespace polepath {

// Loads FILE from lib/control-toolkit beside the program's bin/ (the same layout in the build
// folder, where tests/, bench/ and bin/ stand beside lib/) and returns the address of its
// SYMBOL, for the caller to call with the symbol's own type. A module that cannot be loaded is
// an error of the installation and throws std::runtime_error.
void* load_module_symbol(const char* file, const char* symbol);

// The table that the module's function SYMBOL, of type const Table* (), returns.
template <typename Table>
const Table& load_module_table(const char* file, const char* symbol) {
  using Function = const Table* (*)();
  return *reinterpret_cast<Function>(load_module_symbol(file, symbol))();
}

}  // namespace polepath
