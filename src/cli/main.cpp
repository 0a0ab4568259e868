/*
 * Passes the command line to Run and exits with its status.
 */
#include "cli/commands.h"

int main(int argc, char** argv) { return kino::cli::Run(argc, argv); }
