// The table of attribute value types.
#include "vorlane/osek/oil_value_types.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vorlane/osek/oil_boolean.hpp"
#include "vorlane/osek/oil_datatype.hpp"
#include "vorlane/osek/oil_enum.hpp"
#include "vorlane/osek/oil_float.hpp"
#include "vorlane/osek/oil_integer.hpp"
#include "vorlane/osek/oil_string.hpp"
#include "vorlane/osek/oil_symbolname.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane::osek {

namespace {

/// The table row of value type P with definition class P::def.
template <class P>
value_type row(const char* keyword, bool string_like) {
  struct make {
    static std::shared_ptr<oil_element> def(const syntax::tree_array& a) {
      return create_if_keyword<typename P::def>(a, keyword_of());
    }
    static oil_element* place(const syntax::tree_array& a, element_pool& pool) {
      return place_if_keyword<typename P::def>(a, keyword_of(), pool);
    }
    static syntax::token_text& keyword_of() {
      static syntax::token_text k;
      return k;
    }
  };
  make::keyword_of() = syntax::token_text(keyword);
  return value_type{keyword, &make::def, &make::place, string_like};
}

}  // namespace

const std::vector<value_type>& value_types() {
  static const std::vector<value_type> table{
      row<oil_boolean>("BOOLEAN", false),
      row<oil_enum>("ENUM", false),
      row<oil_float>("FLOAT", false),
      row<oil_integer<std::int32_t>>("INT32", false),
      row<oil_integer<std::uint32_t>>("UINT32", false),
      row<oil_integer<std::int64_t>>("INT64", false),
      row<oil_integer<std::uint64_t>>("UINT64", false),
      row<oil_string>("STRING", true),
      row<oil_symbolname>("SYMBOLNAME", true),
      row<oil_datatype>("DATATYPE", true),
  };
  return table;
}

const value_type* find_value_type(const std::string& keyword) {
  for (const value_type& t : value_types()) {
    if (keyword == t.keyword_) return &t;
  }
  return nullptr;
}

bool is_string_like(const std::string& keyword) {
  const value_type* t = find_value_type(keyword);
  return t != nullptr && t->string_like_;
}

}  // namespace vorlane::osek
