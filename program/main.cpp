// The program entry: runs once and maps the outcome of the run to the exit
// status.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

#include "program/run.hpp"
#include "vorlane/reporter.hpp"

int main(int argc, char** argv) {
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  std::cerr.setf(std::ios::unitbuf);
  try {
    return vorlane::run(argc, argv);
  } catch (const vorlane::reporter::terminator&) {
    return 1;
  } catch (const std::bad_alloc&) {
    // The run has unwound and given its memory back, so the message can be
    // formatted; its files are gone with the created-files guard.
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
