/*
 * Runs mftext with standard output wrapped in an OutputFile.
 */
#include <unistd.h>

#include <iostream>

#include "cli/output_file.h"
#include "cli/run_mftext.h"

int main(int argc, char** argv) {
    mf::cli::OutputFile out(STDOUT_FILENO);
    return run_mftext(argc, argv, out, std::cerr);
}
