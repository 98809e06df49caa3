// Reports that end a program also go to the host's stderr, so that a user in
// a terminal sees why a program ended.
#pragma once

#include <string_view>

namespace pc::system {

// Code page 866 text for the host's stderr (decoded to UTF-8).
void report_to_host(std::string_view text);

}  // namespace pc::system
