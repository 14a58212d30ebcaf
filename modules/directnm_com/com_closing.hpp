// The CAN COM module's closing checks, made once every file of the run is
// composed: the C of its files must compile.
//
// Names. Every name that can_com_api.h makes of an object's name must be
// an identifier that the C compilers take (an OIL name may hold universal
// character names that they refuse, vorlane/c_identifier.hpp).
// can_com_api.h gives each IPDU a structure member NAME_def of the
// union APIDataType; the structure's members are the fillers reserved1,
// reserved2, ... and the MESSAGE fields (a MESSAGE's name, or NAME_1,
// NAME_2, ... for the pieces of a field split at byte boundaries); every
// MESSAGE member also gets an access macro of its own name. So
// - two members of one structure must differ (a filler and a MESSAGE
//   member: "duplicate member");
// - two access macros must differ ("redefined"), and an access macro must
//   not be named like an IPDU's union member, which the macros of that
//   IPDU name;
// - an access macro or union member must not be named like an identifier
//   that a file of the run declares, defines or uses at file scope (the
//   macros and tables of every selected module, their include guards, the
//   target's types and constants they use, and `defined', which no macro
//   may be named).
// A filler may share its name with a member of another structure, or with
// an access macro of another IPDU: the macros come after the union, and
// nothing names a filler. Names compare as the C compiler sees them: the
// spellings of one universal character name (\u00e9, \U000000E9) are one
// name.
//
// Values. Every value the tables write as a text must have one: an
// enumerator of TRANSMISSIONMODE, DLCSIZEOVER or DLCSIZEUNDER that an
// implementation file allows besides the known ones, or a data-length rule
// that has no text on its side, would leave an empty C expression.
#ifndef MODULES_DIRECTNM_COM_COM_CLOSING_HPP
#define MODULES_DIRECTNM_COM_COM_CLOSING_HPP

#include <string>

#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_com {

/// The first name in the order of can_com_api.h, of each MESSAGE's members
/// and each IPDU's union member, that is not an identifier that the C
/// compilers take, reported at its object: "`%1%' object `%2%' generates
/// the name `%3%', which C compilers do not accept as an identifier".
void check_generated_identifiers(const oil_cpu& cpu, const run_context& run, const module_views& views);

/// The names of the COM view's structures, members and access macros, in
/// the order of can_com_api.h, each looked up once in one table with the
/// run's file-scope names. The first name that is taken is reported at the
/// later of the two objects in CPU order, as "`%1%' object `%2%' and `%3%'
/// object `%4%' generate the same name `%5%'" (the later object first), or,
/// against a file's name, as "`%1%' object `%2%' generates the name `%3%',
/// which is reserved in `%4%'".
void check_generated_names(const oil_cpu& cpu, const run_context& run, const module_views& views);

/// The first IPDU in CPU order with a value that the tables have no text
/// for: "attribute `%1%' in %2% has value `%3%', which the generated files
/// have no text for", where the value is written.
void check_written_values(const oil_cpu& cpu, const run_context& run, const module_views& views);

/// The identifier that `name` is to a C compiler: each universal character
/// name written as "\U" and eight lower-case hexadecimal digits.
std::string identifier_key(const std::string& name);

}  // namespace vorlane::osek::directnm_com

#endif
