// The COM module's closing checks: the generated names (identifiers the
// compilers take, each once) and the written values.
#include "modules/directnm_com/com_closing.hpp"

#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/directnm_com/com_view.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "vorlane/c_identifier.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/osek/module_phases.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_com {

namespace {

/// Who generates a name: an object of the configuration, or a file of the
/// run.
struct name_owner {
  const char* type_ = nullptr;         ///< the object's type keyword; null for a file
  const std::string* name_ = nullptr;  ///< the object's name
  const context* location_ = nullptr;  ///< where the object is written
  const char* file_ = nullptr;         ///< the file, for a file's name
};

/// The value of one hexadecimal digit.
unsigned hex_digit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

/// Reports that the object `owner` generates `name`, which `other` (a file
/// or an object) generates too.
[[noreturn]] void report_taken(const oil_cpu& cpu, const std::string& name, const name_owner& owner,
                               const name_owner& other) {
  if (other.type_ == nullptr)
    error(*owner.location_, "`%1%' object `%2%' generates the name `%3%', which is reserved in `%4%'", owner.type_,
          *owner.name_, name, other.file_);
  // The later of the two objects in CPU order is named first, at its place
  // (object names are unique, so a name finds its object).
  const name_owner* earlier = &other;
  const name_owner* later = &owner;
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    const auto* object = element_cast<const oil_cpu::object>(child.get());
    if (object == nullptr) continue;
    if (object->name() == *owner.name_) {
      std::swap(earlier, later);
      break;
    }
    if (object->name() == *other.name_) break;
  }
  error(*later->location_, "`%1%' object `%2%' and `%3%' object `%4%' generate the same name `%5%'", later->type_,
        *later->name_, earlier->type_, *earlier->name_, name);
}

}  // namespace

std::string identifier_key(const std::string& name) {
  std::string key;
  key.reserve(name.size() + 8);
  for (std::size_t i = 0; i < name.size();) {
    std::size_t digits = 0;  // of a universal character name starting here
    if (name[i] == '\\' && i + 1 < name.size()) digits = name[i + 1] == 'u' ? 4 : name[i + 1] == 'U' ? 8 : 0;
    if (digits == 0 || i + 2 + digits > name.size()) {
      key += name[i++];
      continue;
    }
    std::uint32_t code = 0;
    for (std::size_t k = 0; k < digits; ++k) code = code * 16 + hex_digit(name[i + 2 + k]);
    key += "\\U";
    append_hex(key, code, 8, false);
    i += 2 + digits;
  }
  return key;
}

void check_generated_identifiers(const oil_cpu&, const run_context&, const module_views& views) {
  const com_view* view = views.find<com_view>();
  VORLANE_INVARIANT(view != nullptr);
  auto check = [](const std::string& name, const char* type, const std::string& object, const context& where) {
    if (is_portable_c_identifier(name)) return true;
    go_on_after_error(object, [&] {
      error(where, "`%1%' object `%2%' generates the name `%3%', which C compilers do not accept as an identifier", type,
            object, name);
    });
    return false;
  };
  std::vector<bool> refused;
  for (const com_ipdu& ipdu : view->ipdus) {
    // A field's first refused piece is reported; its others would say the same.
    refused.assign(ipdu.fields.size(), false);
    for (const com_member& member : ipdu.members) {
      if (member.field < 0) continue;
      const std::size_t index = static_cast<std::size_t>(member.field);
      const com_field& field = ipdu.fields[index];
      if (!refused[index]) refused[index] = !check(member.name, "MESSAGE", field.message, field.message_location);
    }
    check(ipdu.name + "_def", "IPDU", ipdu.name, ipdu.location);
  }
}

void check_generated_names(const oil_cpu& cpu, const run_context& run, const module_views& views) {
  const com_view* view = views.find<com_view>();
  VORLANE_INVARIANT(view != nullptr);
  const std::vector<file_scope_name> file_names = file_scope_names(run, views);
  std::size_t count = file_names.size();
  for (const com_ipdu& ipdu : view->ipdus) count += ipdu.members.size() + 1;

  // The table of names at file scope: the files' own, then, IPDU by IPDU,
  // the access macros and the union member. The keys are the names as the
  // compiler compares them (made here when they differ from the text).
  std::deque<std::string> made;
  auto key_of = [&made](const std::string& name) -> std::string_view {
    if (name.find('\\') == std::string::npos) return name;
    return made.emplace_back(identifier_key(name));
  };
  std::unordered_map<std::string_view, name_owner> taken;
  taken.reserve(count);
  for (const file_scope_name& f : file_names)
    taken.emplace(key_of(f.name_), name_owner{nullptr, nullptr, nullptr, f.file_name_});
  auto take = [&](const std::string& name, const name_owner& owner) {
    const auto placed = taken.emplace(key_of(name), owner);
    if (!placed.second) report_taken(cpu, name, owner, placed.first->second);
  };

  // The fillers of the structure at hand, which its MESSAGE members must
  // not repeat: a structure has at most 64 members, so each MESSAGE member
  // is compared with at most 64 names.
  std::vector<const std::string*> fillers;
  fillers.reserve(64);
  for (const com_ipdu& ipdu : view->ipdus) {
    const name_owner frame{"IPDU", &ipdu.name, &ipdu.location, nullptr};
    fillers.clear();
    for (const com_member& member : ipdu.members)
      if (member.field < 0) fillers.push_back(&member.name);
    for (const com_member& member : ipdu.members) {
      if (member.field < 0) continue;
      const com_field& field = ipdu.fields[static_cast<std::size_t>(member.field)];
      const name_owner message{"MESSAGE", &field.message, &field.message_location, nullptr};
      for (const std::string* filler : fillers)
        if (*filler == member.name) report_taken(cpu, member.name, message, frame);
      take(member.name, message);
    }
    take(made.emplace_back(ipdu.name + "_def"), frame);
  }
}

void check_written_values(const oil_cpu& cpu, const run_context&, const module_views&) {
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    const oil_ipdu* ipdu = object_of_type<const oil_ipdu>(child.get());
    if (ipdu == nullptr || ipdu->unwritten().attribute_ == nullptr) continue;
    const oil_ipdu::unwritten_value& value = ipdu->unwritten();
    error(value.location_, "attribute `%1%' in %2% has value `%3%', which the generated files have no text for",
          value.attribute_, ipdu->name(), value.value_);
  }
}

}  // namespace vorlane::osek::directnm_com
