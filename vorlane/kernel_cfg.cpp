// The C source generator base.
#include "vorlane/kernel_cfg.hpp"

#include <utility>

namespace vorlane {

// Collects blocks of text fields per object type and frames the source file that derived
// generators print from them.
kernel_cfg::initial_block::~initial_block() = default;

std::string kernel_cfg::initial_block::get(const std::string& field) const {
  // A missing field and a stored empty text both come back empty; only has() tells them apart.
  const auto found = entries_.find(field);
  return found == entries_.end() ? std::string() : found->second;
}

kernel_cfg::kernel_cfg(std::string module_name, std::string cfg_file, std::string id_file)
    : cfg_base(std::move(module_name), std::move(cfg_file)), id_file_name_(std::move(id_file)) {}

kernel_cfg::~kernel_cfg() = default;

bool kernel_cfg::write(std::ostream& out) {
  write_header(out);
  write_body(out);
  return true;
}

const kernel_cfg::block_list* kernel_cfg::blocks_of(const std::string& type) const {
  const auto found = initial_blocks_.find(type);
  // Non-null does not mean non-empty, since blocks_for creates an empty list for a type it has not
  // seen.
  return found == initial_blocks_.end() ? nullptr : &found->second;
}

void kernel_cfg::add_block(const std::string& type, std::shared_ptr<initial_block> block) {
  initial_blocks_[type].push_back(std::move(block));
}

}  // namespace vorlane
