// The frame every generated file shares: the text is composed in memory,
// a header's body stands between include guard lines, and every file ends
// with one extra end of line. The files reach the disk through
// write_output_file (created_files.hpp).
#ifndef VORLANE_GENERATED_FILE_HPP
#define VORLANE_GENERATED_FILE_HPP

#include <string>
#include <string_view>

namespace vorlane {

/// The include guard name of a header file name: letters and digits in
/// upper case, punctuation and white space as "_", any other byte as "x"
/// and its value in lower-case hexadecimal ("can_drv_def.h" gives
/// CAN_DRV_DEF_H).
std::string include_guard_name(const std::string& base_name);

/// `text` as it may stand inside a C block comment, so that the comment
/// ends where the generator ends it: a space goes between a '*' and a '/'
/// that would meet ("*/" would end the comment, "/*" opens one inside it,
/// which -Wcomment reports), also where a line continuation (a backslash
/// before the end of a line, blanks allowed between) joins them; and the
/// trigraph "??/" before the end of a line (or of the text) is written
/// "?? /", since a trigraph that continues a line is reported by
/// -Wtrigraphs. A text with none of these comes back unchanged.
std::string comment_text(std::string_view text);

/// The current local date and time in the C library's ctime form, ending
/// with a newline.
std::string local_time_text();

/// The whole text of the header `name`: `comment`, "#ifndef G", "#define
/// G" and an empty line, `body`, "#endif\t/* ! G */", then the extra end
/// of line (G the include guard name of `name`).
std::string header_file_text(const std::string& name, const std::string& comment, const std::string& body);

/// The whole text of a source file: `comment`, `body`, the extra end of line.
std::string source_file_text(const std::string& comment, const std::string& body);

}  // namespace vorlane

#endif
