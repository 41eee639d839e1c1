#pragma once

#include <ostream>

// The whole tool behind main(): parses the arguments, runs one command and
// returns the exit status (0 done, 1 failed or found problems, 2 usage).
int run_mftext(int argc, char** argv, std::ostream& out, std::ostream& err);
