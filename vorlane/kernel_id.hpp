// The base of C header generators: the per-object id records, grouped by
// object type, that a header prints, and the include guard around the body.
#ifndef VORLANE_KERNEL_ID_HPP
#define VORLANE_KERNEL_ID_HPP

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vorlane/cfg_base.hpp"

namespace vorlane {

/// A C header generator; `write` is the file comment, the guard opening and
/// an empty line, the body and the guard closing.
class kernel_id : public cfg_base {
public:
  /// The data one object contributes to a header: a name and a number.
  class id_number {
  public:
    virtual ~id_number();
    /// Stores the name and the number.
    void set(const std::string& name, long number) {
      name_ = name;
      number_ = number;
    }
    /// The name, empty when not set.
    const std::string& name() const { return name_; }
    /// The number, -1 when not set.
    long number() const { return number_; }

  private:
    std::string name_;  ///< the object's name
    long number_ = -1;  ///< the object's number
  };

  using id_list = std::vector<std::shared_ptr<id_number>>;

  /// A header generator writing `id_file`.
  kernel_id(std::string module_name, std::string id_file);
  ~kernel_id() override;

  /// The framed header; true.
  bool write(std::ostream& out) override;

  /// The records collected for the object type `type`, or null when none was.
  const id_list* ids_of(const std::string& type) const;
  /// Appends `entry` to the records of `type`.
  void add_id(const std::string& type, std::shared_ptr<id_number> entry);
  /// The records of `type`, an empty list made when there is none yet.
  id_list& ids_for(const std::string& type) { return id_numbers_[type]; }

private:
  std::map<std::string, id_list> id_numbers_;  ///< object type -> records
};

}  // namespace vorlane

#endif
