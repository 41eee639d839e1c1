#include <iostream>

#include "cli/run_mftext.h"

int main(int argc, char** argv) {
    return run_mftext(argc, argv, std::cout, std::cerr);
}
