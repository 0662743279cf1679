/*
 * Finds a module from the running program's own path and looks up one symbol in it.
 */
#include "polepath/loader/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace polepath {

namespace {

std::string module_path(const char* file) {
  char exe[PATH_MAX];
  // readlink writes no terminating zero, so the returned length bounds the string.
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = length > 0 ? std::string(exe, static_cast<size_t>(length)) : std::string();
  // The slash stays: /opt/bin/polepath gives /opt/bin/.
  dir = dir.substr(0, dir.rfind('/') + 1);
  return dir + "../lib/control-toolkit/" + file;
}

}  // namespace

void* load_module_symbol(const char* file, const char* symbol) {
  const std::string path = module_path(file);
  // The handle is never closed, so the returned address stays valid.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error(std::string("cannot load ") + dlerror());
  void* address = dlsym(handle, symbol);
  if (!address) throw std::runtime_error(path + " holds no " + symbol);
  return address;
}

}  // namespace polepath
