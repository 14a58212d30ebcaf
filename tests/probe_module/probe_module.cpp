// The probe module's value, its PROBE objects, their view and probe.h.
#include "tests/probe_module/probe_module.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "vorlane/cmdline.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/reporter.hpp"

namespace probe {

using namespace vorlane;
using namespace vorlane::osek;

namespace {

/// A PROBE object.
class oil_probe final : public oil_cpu::object {
public:
  static constexpr const char* keyword = "PROBE";
  static constexpr const char* reference_keyword = "PROBE_TYPE";
  /// The base build, then LEVEL; a LEVEL of 6 is warned about (what a
  /// build reports and lets pass).
  void build(const syntax::tree_array& clause) override {
    oil_cpu::object::build(clause);
    level_ = get_uint32("LEVEL");
    if (level_ == 6) warning(location(), "probe `%1%' at level 6", name());
  }
  /// LEVEL.
  std::uint32_t level() const { return level_; }

private:
  std::uint32_t level_ = 0;  ///< LEVEL
};

/// The module's view: one row per PROBE object.
struct probe_view {
  std::vector<std::pair<std::string, std::uint32_t>> probes;  ///< name and LEVEL
};

/// Numbers the PROBE objects.
void check_probes(oil_cpu& cpu) { assign_ids(cpu.children().cbegin(), cpu.children().cend(), oil_probe::keyword, 0, 255); }

/// A LEVEL of 7 is refused (a check that fires where the object checks run).
void check_probe_object(oil_probe& probe, object_check_context& context) {
  if (probe.level() == 7) error("attribute `%1%' in %2% is invalid value `%3%'", "LEVEL", probe.name(), probe.level());
  context.views.make<probe_view>().probes.emplace_back(probe.name(), probe.level());
}

void compose_probe_h(const module_views& views, std::string& body) {
  if (const probe_view* view = views.find<probe_view>())
    for (const auto& [name, level] : view->probes) append_form(body, ("#define PROBE_" + name + " (%1%)\n").c_str(), level);
}

bool write_probe_lines(std::ostream& out, const option_array& options) {
  if (!is_selected(probe_module, options)) return false;
  out << "\t#include <impl_probe.oil>\n";
  return true;
}

}  // namespace

const module probe_module{
    /* name */ "probe",
    /* option words */ {"-directnm_probe"},
    /* usage lines */ {"  -directnm_probe       Use the probe module\n"},
    /* implementation.oil */ &write_probe_lines,
    /* catalog */ nullptr,
    /* selected by */ {"-directnm_probe"},
    /* object types */ {object_type_of<oil_probe, check_probe_object>()},
    /* checks */ {check_probes},
    /* view */ nullptr,
    /* before the files */ nullptr,
    /* files */ {{"probe.h", true, nullptr, compose_probe_h}},
};

}  // namespace probe
