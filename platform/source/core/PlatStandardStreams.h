#pragma once

namespace plat {

// Opens standard input, output and error on /dev/null where the program was
// started with them closed (some launchers do), so that no file or pipe the
// program opens later takes their numbers and receives what is written to
// the terminal. Runs first, before anything opens a descriptor.
void OpenClosedStandardStreams();

} // namespace plat
