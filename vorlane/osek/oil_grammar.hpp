// The rules of the OIL grammar. Each rule matches its pattern or pattern
// list of the grammar tables and, on success, appends exactly one value
// (the clause of the matched alternative) to the caller's clause. The rules
// marked "itself" append the one token or clause that matters of it in
// place of the clause around it.
#ifndef VORLANE_OSEK_OIL_GRAMMAR_HPP
#define VORLANE_OSEK_OIL_GRAMMAR_HPP

#include <cstddef>

#include "vorlane/syntax.hpp"

namespace vorlane {
namespace osek {
namespace oil_grammar {

using syntax::token_end;
using syntax::token_iterator;
using syntax::tree_array;

/// The parts of an OIL file that the grammar hands to the receiver of its
/// input (syntax::part_receiver) as they match, in this order; the spec and
/// object lists then keep none of their items.
enum part : int {
  part_version = 1,           ///< the OIL_VERSION statement: [version clause]
  part_implementation_open,   ///< "IMPLEMENTATION NAME {": the section's first 3 values
  part_spec,                  ///< one spec: [spec clause], its tree in a section of its own (tree_section)
  part_implementation_close,  ///< the IMPLEMENTATION section's 7 values (its list held empty)
  part_cpu_open,              ///< "CPU NAME {": the section's first 3 values
  part_object,                ///< one object definition: [its clause]
  part_cpu_close              ///< the CPU section's 7 values (its list held empty)
};

bool rule_file(token_iterator& first, token_end last, tree_array& clause);                       ///< the root
bool rule_oil_version(token_iterator& first, token_end last, tree_array& clause);                ///< OIL_VERSION = "..." ;
bool rule_description(token_iterator& first, token_end last, tree_array& clause);                ///< : "...", itself the string, or empty
bool rule_implementation_definition(token_iterator& first, token_end last, tree_array& clause);  ///< IMPLEMENTATION section
bool rule_implementation_spec_list(token_iterator& first, token_end last, tree_array& clause);   ///< list of object specs
bool rule_implementation_spec(token_iterator& first, token_end last, tree_array& clause);        ///< one object type spec
bool rule_implementation_list(token_iterator& first, token_end last, tree_array& clause);        ///< list of definitions
bool rule_implementation_def(token_iterator& first, token_end last, tree_array& clause);         ///< attribute or reference, itself
bool rule_impl_attr_def(token_iterator& first, token_end last, tree_array& clause);              ///< attribute definition
bool rule_auto_specifier(token_iterator& first, token_end last, tree_array& clause);             ///< WITH_AUTO or empty
bool rule_number_range(token_iterator& first, token_end last, tree_array& clause);               ///< [a..b], [a, b] or empty
bool rule_number_list(token_iterator& first, token_end last, tree_array& clause);                ///< numbers with commas
bool rule_number(token_iterator& first, token_end last, tree_array& clause);                     ///< decimal or hexadecimal, itself
bool rule_float_range(token_iterator& first, token_end last, tree_array& clause);                ///< [f..g] or empty
bool rule_enumeration(token_iterator& first, token_end last, tree_array& clause);                ///< [enumerators]
bool rule_enumerator_list(token_iterator& first, token_end last, tree_array& clause);            ///< enumerators with commas
bool rule_enumerator(token_iterator& first, token_end last, tree_array& clause);                 ///< NAME {defs} : "..."
bool rule_impl_parameter_list(token_iterator& first, token_end last, tree_array& clause);        ///< {defs} or empty
bool rule_impl_def_list(token_iterator& first, token_end last, tree_array& clause);              ///< nested definitions
bool rule_bool_values(token_iterator& first, token_end last, tree_array& clause);                ///< [TRUE ..., FALSE ...]
bool rule_attribute_name(token_iterator& first, token_end last, tree_array& clause);             ///< name or object type, itself
bool rule_multiple_specifier(token_iterator& first, token_end last, tree_array& clause);         ///< [] or empty
bool rule_default_number(token_iterator& first, token_end last, tree_array& clause);             ///< = number, itself the value
bool rule_default_float(token_iterator& first, token_end last, tree_array& clause);              ///< = float, itself the value
bool rule_default_name(token_iterator& first, token_end last, tree_array& clause);               ///< = name, itself the value
bool rule_default_string(token_iterator& first, token_end last, tree_array& clause);             ///< = "...", itself the value
bool rule_default_bool(token_iterator& first, token_end last, tree_array& clause);               ///< = TRUE/FALSE, itself the value
bool rule_impl_ref_def(token_iterator& first, token_end last, tree_array& clause);               ///< reference definition
bool rule_reference_name(token_iterator& first, token_end last, tree_array& clause);             ///< name or object type, itself
bool rule_application_definition(token_iterator& first, token_end last, tree_array& clause);     ///< CPU section
bool rule_object_definition_list(token_iterator& first, token_end last, tree_array& clause);     ///< list of objects
bool rule_object_definition(token_iterator& first, token_end last, tree_array& clause);          ///< one CPU object
bool rule_object_name(token_iterator& first, token_end last, tree_array& clause);                ///< TYPE name
bool rule_parameter_list(token_iterator& first, token_end last, tree_array& clause);             ///< list of parameters
bool rule_parameter(token_iterator& first, token_end last, tree_array& clause);                  ///< NAME = value : "..." ;
bool rule_attribute_value(token_iterator& first, token_end last, tree_array& clause);            ///< a parameter's value

/// Test support: true makes the list rules run their right-recursive
/// pattern tables instead of the iterative list matcher (the trees are the
/// same; the recursive form needs stack per list item). Default false.
void use_recursive_lists(bool on);
/// Test support: false makes the attribute definitions and enumerators run
/// their pattern tables instead of the quick paths that read their common
/// forms (the trees are the same). Default true.
void use_quick_definitions(bool on);

}  // namespace oil_grammar
}  // namespace osek
}  // namespace vorlane

#endif
