// The attribute value types of OIL in one table: the type keyword, the
// builder of its definition and whether an empty value is a value. The
// lexer's attribute-type keywords, the main factory's definition builders
// and the string checks of the model all read this table.
#ifndef VORLANE_OSEK_OIL_VALUE_TYPES_HPP
#define VORLANE_OSEK_OIL_VALUE_TYPES_HPP

#include <memory>
#include <string>
#include <vector>

#include "vorlane/osek/oil_element.hpp"

namespace vorlane::osek {

/// One attribute value type.
struct value_type {
  const char* keyword_;                                    ///< "UINT32", "ENUM", ...
  builder_function build_def_;                             ///< builds its definition from a clause
  /// build_def_ for a definition made in a pool (null when the clause is
  /// not of the type).
  oil_element* (*place_def_)(const syntax::tree_array& clause, element_pool& pool);
  bool string_like_;  ///< STRING, SYMBOLNAME, DATATYPE: read as strings; an empty value is a value
};

/// The value types in the order of the core's definition builders: BOOLEAN,
/// ENUM, FLOAT, INT32, UINT32, INT64, UINT64, STRING, SYMBOLNAME, DATATYPE.
const std::vector<value_type>& value_types();

/// The value type of `keyword` (exact comparison), or null.
const value_type* find_value_type(const std::string& keyword);

/// True for STRING, SYMBOLNAME and DATATYPE.
bool is_string_like(const std::string& keyword);

}  // namespace vorlane::osek

#endif
