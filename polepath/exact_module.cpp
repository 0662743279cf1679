#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "polepath/exact_arithmetic.h"

namespace polepath {

namespace {

// The module beside the programs: PREFIX/lib/control-toolkit for PREFIX/bin, and the same
// layout in the build folder (bin/, tests/ and bench/ beside lib/).
std::string module_path() {
  char exe[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = length > 0 ? std::string(exe, static_cast<size_t>(length)) : std::string();
  dir = dir.substr(0, dir.rfind('/') + 1);
  return dir + "../lib/control-toolkit/polepath-exact.so";
}

const ExactArithmetic& load() {
  const std::string path = module_path();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error(std::string("cannot load ") + dlerror());
  using Table = const ExactArithmetic* (*)();
  const auto table = reinterpret_cast<Table>(dlsym(handle, "polepath_exact_arithmetic"));
  if (!table) throw std::runtime_error(path + " holds no exact arithmetic");
  return *table();
}

}  // namespace

const ExactArithmetic& exact_arithmetic() {
  static const ExactArithmetic& table = load();
  return table;
}

}  // namespace polepath
