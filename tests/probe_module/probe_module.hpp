// A small module made the way every module of the program is made, to show
// what adding one takes: this folder (its value, object class, view and
// file), one row in a module list and one add_subdirectory. Its object type
// PROBE carries a LEVEL; the module writes probe.h with one definition per
// PROBE object.
#ifndef TESTS_PROBE_MODULE_PROBE_MODULE_HPP
#define TESTS_PROBE_MODULE_PROBE_MODULE_HPP

#include "vorlane/osek/module.hpp"

namespace probe {

/// The module: the option word "-directnm_probe", which selects it.
extern const vorlane::osek::module probe_module;

}  // namespace probe

#endif
