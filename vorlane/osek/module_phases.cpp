// The checks, the views and the module files of a run, in their fixed
// order (see module_phases.hpp).
#include "vorlane/osek/module_phases.hpp"

#include "vorlane/generated_file.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek {

module_files::~module_files() = default;

// A checker that reports every error goes on after the error of one
// check, one object's check, one file's check, with the next one
// (go_on_after_error); dravel's first error ends the run there.

void check_model(oil_cpu& cpu, const run_context& run) {
  for (const module* m : run.modules().check_order())
    for (const module_check check : m->checks_) go_on_after_error([&] { check(cpu); });
  cpu.check_references();
}

void check_objects(oil_cpu& cpu, const run_context& run, module_views& views) {
  object_check_context context{run, cpu, views};
  const module_set& modules = run.modules();
  // The type of the previous object, looked up again only when the type
  // changes (objects of one type usually stand together).
  const std::string* previous_keyword = nullptr;
  const object_type* type = nullptr;
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    auto* o = element_cast<oil_cpu::object>(child.get());
    if (o == nullptr) continue;
    if (previous_keyword == nullptr || *previous_keyword != o->type_keyword()) {
      type = modules.find_object_type(o->type_keyword());
      previous_keyword = &o->type_keyword();
    }
    if (type != nullptr && type->check_ != nullptr)
      go_on_after_error([&] { return o->name(); }, [&] { type->check_(*o, context); });
  }
}

void make_module_files(oil_cpu& cpu, const run_context& run, module_views& views, module_files* files) {
  bool checked = false;
  for (const module* m : run.modules().write_order()) {
    if (!is_selected(*m, run.options())) continue;
    if (m->before_outputs_ != nullptr) go_on_after_error([&] { m->before_outputs_(cpu); });
    for (const module_output& output : m->outputs_) {
      std::string path;
      if (files != nullptr) go_on_after_error([&] { path = files->place(run.options(), output.file_name_); });
      if (!checked) {
        check_objects(cpu, run, views);
        for (const module* selected : run.modules().write_order())
          if (selected->derive_ != nullptr && is_selected(*selected, run.options()))
            go_on_after_error([&] { selected->derive_(cpu, run, views); });
        checked = true;
      }
      if (output.check_ != nullptr) go_on_after_error([&] { output.check_(cpu); });
      if (files != nullptr && files->composes()) files->write(path, module_file_text(run, output, views));
    }
  }
  if (!checked) return;
  for (const module* m : run.modules().write_order())
    if (is_selected(*m, run.options()))
      for (const closing_check check : m->closing_checks_) check(cpu, run, views);
}

std::vector<file_scope_name> file_scope_names(const run_context& run, const module_views& views) {
  std::vector<file_scope_name> names;
  std::vector<std::string> listed;
  for (const module* m : run.modules().write_order()) {
    if (!is_selected(*m, run.options())) continue;
    for (const module_output& output : m->outputs_) {
      if (output.header_) names.push_back({include_guard_name(output.file_name_), output.file_name_});
      if (output.names_ == nullptr) continue;
      listed.clear();
      output.names_(views, listed);
      for (std::string& name : listed) names.push_back({std::move(name), output.file_name_});
    }
  }
  return names;
}

std::string module_file_text(const run_context& run, const module_output& output, const module_views& views) {
  std::string body;
  body.reserve(4096);
  if (output.compose_ != nullptr) output.compose_(views, body);
  const std::string comment = module_file_comment(run, output.file_name_, output.header_);
  return output.header_ ? header_file_text(output.file_name_, comment, body) : source_file_text(comment, body);
}

}  // namespace vorlane::osek
