// The entry of dravel-check.
#include <cstdio>
#include <iostream>

#include "commands/dravel_check/check_run.hpp"

// Runs the checker over the command line, with stderr unbuffered before any output.
int main(int argc, char** argv) {
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  return vorlane::check::run_check(argc, argv, std::cout, std::cerr);
}
