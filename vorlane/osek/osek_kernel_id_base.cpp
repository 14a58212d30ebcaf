// The module header generator base.
#include "vorlane/osek/osek_kernel_id_base.hpp"

#include <utility>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

osek_kernel_id_base::osek_kernel_id_base(std::string module_name, std::string id_file)
    : kernel_id(std::move(module_name), std::move(id_file)) {}

osek_kernel_id_base::~osek_kernel_id_base() = default;

void osek_kernel_id_base::write_body(std::ostream& out) {
  const std::shared_ptr<osek_sub_factory> module = module_named(run(), module_name());
  if (!module) return;
  if (const std::shared_ptr<const id_writer_list> writers = module->id_writers()) {
    for (const id_writer writer : *writers) writer(*this, out);
  }
}

void osek_kernel_id_base::write_header(std::ostream& out) { out << module_file_comment(run(), base_file_name(), true); }

void osek_kernel_id_base::collect(const oil_data& data) {
  VORLANE_INVARIANT(data.size() == 3);
  run_ = &run_of(data);
  const std::shared_ptr<oil_cpu> cpu = data.cpu();
  VORLANE_INVARIANT(cpu != 0);
  // Objects of one type mostly stand together: the list of the previous
  // object's spec is reused without a look-up by name.
  const oil_implementation::spec* last_spec = nullptr;
  id_list* list = nullptr;
  for (const std::shared_ptr<oil_element>& child : cpu->children()) {
    auto* obj = element_cast<oil_cpu::object>(child.get());
    VORLANE_INVARIANT(obj != 0);
    std::shared_ptr<kernel_id::id_number> entry = obj->make_id_number();
    if (!entry) continue;
    // The record gets the object's block; a module object makes each of its
    // records once, so this is the block every source generator collects.
    if (auto* record = dynamic_cast<id_number*>(entry.get())) record->set_block(obj->make_initial_block());
    if (list == nullptr || obj->spec().get() != last_spec) {
      last_spec = obj->spec().get();
      list = &ids_for(spec_name_of(*obj));
    }
    list->push_back(std::move(entry));
  }
}

const run_context& osek_kernel_id_base::run() const {
  VORLANE_INVARIANT(run_ != 0);
  return *run_;
}

}  // namespace vorlane::osek
