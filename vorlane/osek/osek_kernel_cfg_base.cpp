// The module source generator base.
#include "vorlane/osek/osek_kernel_cfg_base.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

// Generates a module's source in two phases. collect() first sorts the objects' initial blocks
// into lists by object type and remembers the run context; the write methods then produce the
// text. Header, tables and trailer all reach that context through run(), so collect() must come
// before them. Tables and trailer look up the module by name and write nothing if it is not found.
osek_kernel_cfg_base::osek_kernel_cfg_base(std::string module_name, std::string cfg_file, std::string id_file)
    : kernel_cfg(std::move(module_name), std::move(cfg_file), std::move(id_file)) {}

osek_kernel_cfg_base::~osek_kernel_cfg_base() = default;

void osek_kernel_cfg_base::write_body(std::ostream& out) {
  write_includes(out);
  write_prologue(out);
  write_declarations(out);
  write_tables(out);
  write_epilogue(out);
}

void osek_kernel_cfg_base::write_header(std::ostream& out) { out << module_file_comment(run(), base_file_name(), false); }

void osek_kernel_cfg_base::write_trailer(std::ostream& out) {
  const std::shared_ptr<osek_sub_factory> module = module_named(run(), module_name());
  if (!module) return;
  // The extra generator's own trailer is not written.
  if (const std::shared_ptr<cfg_base> extra = module->create_extra_cfg(*this)) extra->write(out);
}

void osek_kernel_cfg_base::write_includes(std::ostream&) {}

void osek_kernel_cfg_base::write_prologue(std::ostream&) {}

void osek_kernel_cfg_base::write_optional(std::ostream&) {}

void osek_kernel_cfg_base::write_declarations(std::ostream&) {}

void osek_kernel_cfg_base::write_tables(std::ostream& out) {
  const std::shared_ptr<osek_sub_factory> module = module_named(run(), module_name());
  if (!module) return;
  // Writers run in list order on the same stream, each given this generator; a null list writes
  // nothing.
  if (const std::shared_ptr<const cfg_writer_list> writers = module->cfg_writers()) {
    for (const cfg_writer writer : *writers) writer(*this, out);
  }
}

void osek_kernel_cfg_base::write_epilogue(std::ostream&) {}

void osek_kernel_cfg_base::collect(const oil_data& data) {
  VORLANE_INVARIANT(data.size() == 3);
  // Only the address is kept, so the run context must outlive this generator's use of it.
  run_ = &run_of(data);
  const std::shared_ptr<oil_cpu> cpu = data.cpu();
  VORLANE_INVARIANT(cpu != 0);
  // The list of each object type met so far, so that its name is looked up
  // once per object type rather than once per object; a CPU has few types.
  std::vector<std::pair<const oil_implementation::spec*, block_list*>> lists;
  for (const std::shared_ptr<oil_element>& child : cpu->children()) {
    auto* obj = element_cast<oil_cpu::object>(child.get());
    VORLANE_INVARIANT(obj != 0);
    std::shared_ptr<kernel_cfg::initial_block> block = obj->make_initial_block();
    // Skipping here, before the lookup, means an object without a block never causes a
    // blocks_for() call.
    if (!block) continue;
    const oil_implementation::spec* spec = obj->spec().get();
    auto known = std::find_if(lists.begin(), lists.end(), [&](const auto& entry) { return entry.first == spec; });
    // Types are told apart by the address of their spec: objects of types A, A, B cause two
    // blocks_for() calls. The stored pointers require earlier lists to stay in place when a later
    // type is requested.
    if (known == lists.end()) known = lists.insert(lists.end(), {spec, &blocks_for(spec_name_of(*obj))});
    known->second->push_back(std::move(block));
  }
}

const run_context& osek_kernel_cfg_base::run() const {
  VORLANE_INVARIANT(run_ != 0);
  return *run_;
}

}  // namespace vorlane::osek
