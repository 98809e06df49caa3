#include "machine/window.h"

namespace pc::machine {

std::unique_ptr<Frontend> make_window_frontend(Machine&, std::string& error) {
  error = "this build has no window front end";
  return nullptr;
}

}  // namespace pc::machine
