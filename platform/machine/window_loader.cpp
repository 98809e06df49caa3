// Loads the window module on first use: from the collection's lib/ folder
// beside the program's folder, or from where the build put it.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "machine/window.h"

namespace pc::machine {

namespace {

using Entry = Frontend* (*)(Machine*, std::string*);
using StatusEntry = bool (*)(Frontend*, WindowStatus*);

void* open_module(std::string& error) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::vector<std::string> candidates;
  if (!ec) candidates.push_back((self.parent_path().parent_path() / "lib" / "pc_window.so").string());
  candidates.push_back(PC_WINDOW_MODULE);
  for (const std::string& path : candidates) {
    if (!std::filesystem::exists(path, ec)) continue;
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    error = dlerror();
    return nullptr;
  }
  error = "the window module pc_window.so is missing";
  return nullptr;
}

// Loaded once and kept: the front end's code lives in it.
void* module(std::string& error) {
  static void* handle = open_module(error);
  return handle;
}

}  // namespace

std::unique_ptr<Frontend> make_window_frontend(Machine& m, std::string& error) {
  void* handle = module(error);
  if (!handle) return nullptr;
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "pc_window_frontend"));
  if (!entry) {
    error = "the window module has no entry point";
    return nullptr;
  }
  return std::unique_ptr<Frontend>(entry(&m, &error));
}

bool window_status(Frontend& f, WindowStatus& out) {
  std::string error;
  void* handle = module(error);
  if (f.headless() || !handle) return false;
  auto entry = reinterpret_cast<StatusEntry>(dlsym(handle, "pc_window_status"));
  return entry && entry(&f, &out);
}

}  // namespace pc::machine
