// The base of C source generators: the per-object initial blocks, grouped
// by object type, that a source file prints.
#ifndef VORLANE_KERNEL_CFG_HPP
#define VORLANE_KERNEL_CFG_HPP

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vorlane/cfg_base.hpp"

namespace vorlane {

/// A C source generator; `write` is the file comment, then the body.
class kernel_cfg : public cfg_base {
public:
  /// The data one object contributes to a source file: named text fields
  /// and the object's number.
  class initial_block {
  public:
    virtual ~initial_block();
    /// Stores `value` under `field` (replacing an earlier value).
    void set(const std::string& field, const std::string& value) { entries_[field] = value; }
    /// The text stored under `field`, or empty when there is none.
    std::string get(const std::string& field) const;
    /// Whether a text is stored under `field`.
    bool has(const std::string& field) const { return entries_.count(field) != 0; }
    /// All fields in name order.
    const std::map<std::string, std::string>& entries() const { return entries_; }
    /// The object's number, -1 when not set.
    long index() const { return index_; }
    /// Sets the object's number.
    void set_index(long index) { index_ = index; }

  private:
    std::map<std::string, std::string> entries_;  ///< field name -> value text
    long index_ = -1;                             ///< the object's number
  };

  using block_list = std::vector<std::shared_ptr<initial_block>>;

  /// A source generator writing `cfg_file`, whose header is `id_file`.
  kernel_cfg(std::string module_name, std::string cfg_file, std::string id_file);
  ~kernel_cfg() override;

  /// write_header, then write_body; true.
  bool write(std::ostream& out) override;

  /// The blocks collected for the object type `type`, or null when none was.
  const block_list* blocks_of(const std::string& type) const;
  /// Appends `block` to the blocks of `type`.
  void add_block(const std::string& type, std::shared_ptr<initial_block> block);
  /// The blocks of `type`, an empty list made when there is none yet.
  block_list& blocks_for(const std::string& type) { return initial_blocks_[type]; }
  /// The path of the header that belongs to this source.
  const std::string& id_file_name() const { return id_file_name_; }

private:
  std::string id_file_name_;                       ///< the header's path
  std::map<std::string, block_list> initial_blocks_;  ///< object type -> blocks
};

}  // namespace vorlane

#endif
