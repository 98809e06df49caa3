// Starting the console library (the program runner does it for a program
// that uses it).
#pragma once

namespace pc::crt {

// Takes the text attribute under the cursor (without blinking) as the
// current one and takes over the standard text files.
void start();

}  // namespace pc::crt
