// The base of every generated-file writer: the whole text is composed in
// memory and the file is created in one step, with one extra end of line;
// every writer constructed while the created-files guard is open registers
// its output file with it.
#ifndef VORLANE_CFG_BASE_HPP
#define VORLANE_CFG_BASE_HPP

#include <ostream>
#include <string>

namespace vorlane {

/// Abstract base of the C source and header generators.
class cfg_base {
public:
  /// A writer of `file_name` (an output path) owned by the module
  /// registered as `module_name`; registers the file with the open
  /// created-files guard.
  cfg_base(std::string module_name, std::string file_name);
  virtual ~cfg_base();
  cfg_base(const cfg_base&) = delete;
  cfg_base& operator=(const cfg_base&) = delete;

  /// Writes the whole text to `out`; true when the trailer is to follow.
  virtual bool write(std::ostream& out) = 0;
  /// Writes the body of the file.
  virtual void write_body(std::ostream& out) = 0;
  /// Writes the file comment: the file name and the local date and time.
  virtual void write_header(std::ostream& out);
  /// Writes text after the body; nothing here.
  virtual void write_trailer(std::ostream& out);

  /// Composes the text (write, then write_trailer when write answered true)
  /// and creates the file with it followed by one end of line. Reports
  /// "cannot create file `%1%'" when the file cannot be created or written.
  void create_file();
  /// The file name part of the output path: directory and drive removed,
  /// extension kept.
  std::string base_file_name() const;

  /// The output path.
  const std::string& file_name() const { return file_name_; }
  /// The registered name of the owning module.
  const std::string& module_name() const { return module_name_; }

private:
  std::string file_name_;    ///< the output path
  std::string module_name_;  ///< the owning module's registered name
};

/// The include guard name of a header file name: letters and digits in
/// upper case, punctuation and white space as "_", any other byte as "x"
/// and its value in lower-case hexadecimal ("can_drv_def.h" gives
/// CAN_DRV_DEF_H).
std::string include_guard_name(const std::string& base_name);

/// The current local date and time in the C library's ctime form, ending
/// with a newline.
std::string local_time_text();

}  // namespace vorlane

#endif
