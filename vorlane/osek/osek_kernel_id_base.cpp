// The module header generator base.
#include "vorlane/osek/osek_kernel_id_base.hpp"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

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
  // The list of each object type met so far, so that its name is looked up
  // once per object type rather than once per object; a CPU has few types.
  std::vector<std::pair<const oil_implementation::spec*, id_list*>> lists;
  // Whether the records of each class met so far are of this base's
  // record class, so that the class is tested once per class.
  std::vector<std::pair<const std::type_info*, bool>> classes;
  for (const std::shared_ptr<oil_element>& child : cpu->children()) {
    auto* obj = element_cast<oil_cpu::object>(child.get());
    VORLANE_INVARIANT(obj != 0);
    std::shared_ptr<kernel_id::id_number> entry = obj->make_id_number();
    if (!entry) continue;
    const kernel_id::id_number& record = *entry;
    const std::type_info* entry_class = &typeid(record);
    // The same class almost always has the same type_info object.
    auto tested = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == entry_class; });
    if (tested == classes.end())
      tested = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return *c.first == *entry_class; });
    if (tested == classes.end())
      tested = classes.insert(classes.end(), {entry_class, dynamic_cast<id_number*>(entry.get()) != nullptr});
    // The record gets the object's block; a module object makes each of its
    // records once, so this is the block every source generator collects.
    if (tested->second) static_cast<id_number*>(entry.get())->set_block(obj->make_initial_block());
    const oil_implementation::spec* spec = obj->spec().get();
    auto known = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == spec; });
    if (known == lists.end()) known = lists.insert(lists.end(), {spec, &ids_for(spec_name_of(*obj))});
    known->second->push_back(std::move(entry));
  }
}

const run_context& osek_kernel_id_base::run() const {
  VORLANE_INVARIANT(run_ != 0);
  return *run_;
}

}  // namespace vorlane::osek
