// The entry of dravel-matrix: runs once and maps the outcome to the exit
// status.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

#include "commands/dravel_matrix/matrix_command.hpp"
#include "vorlane/reporter.hpp"

int main(int argc, char** argv) {
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  std::cerr.setf(std::ios::unitbuf);
  try {
    return vorlane::matrix::run_matrix(argc, argv);
  } catch (const vorlane::reporter::terminator&) {
    return 1;
  } catch (const std::bad_alloc&) {
    // Unwound, the run has given its memory back; its files are gone with
    // the created-files guard.
    try {
      vorlane::fatal("out of memory");
    } catch (...) {
    }
    return 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (...) {
    try {
      vorlane::fail("internal error");
    } catch (...) {
    }
    return 1;
  }
}
