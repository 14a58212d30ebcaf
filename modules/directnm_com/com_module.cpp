// The CAN COM module's value: its option words, usage lines, messages,
// implementation.oil line, its four object types, its checks, its view,
// its four files and its closing checks.
#include "modules/directnm_com/com_module.hpp"

#include <ostream>

#include "modules/directnm_com/com_closing.hpp"
#include "modules/directnm_com/com_files.hpp"
#include "modules/directnm_com/oil_cancom.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"

namespace vorlane::osek::directnm_com {

namespace {

/// The usage lines of both option words, one catalog entry.
const char* const com_usage_lines =
    "  -directnm_canmw       Use DirectNM compatible CAN MW (NON-OS) Module\n"
    "  -directnm_cancom      Use DirectNM compatible CANCOM (NON-OS) Module\n";

/// The module's messages with their Japanese texts: its usage lines, its
/// closing checks, and what the companion checker adds to a frame-size
/// error.
const message_pair com_pairs[] = {
    {com_usage_lines,
     "  -directnm_canmw         非OS DirectNM対応 CAN MWモジュールを使用します\n"
     "  -directnm_cancom        非OS DirectNM対応 CANCOMモジュールを使用します\n"},
    {"%1%: `%2%' places `%3%' (%4% bits) at bit %5%, beyond the %6% bits of `%7%'",
     "%1%: `%2%'は`%3%'(%4%ビット)をビット%5%に置いていますが、`%7%'の%6%ビットを超えています"},
    {"`%1%' object `%2%' and `%3%' object `%4%' generate the same name `%5%'",
     "`%1%'オブジェクト`%2%'と`%3%'オブジェクト`%4%'が同じ名前`%5%'を生成します"},
    {"`%1%' object `%2%' generates the name `%3%', which is reserved in `%4%'",
     "`%1%'オブジェクト`%2%'が生成する名前`%3%'は`%4%'で予約されています"},
    {"`%1%' object `%2%' generates the name `%3%', which C compilers do not accept as an identifier",
     "`%1%'オブジェクト`%2%'が生成する名前`%3%'はCコンパイラが識別子として受け付けません"},
    {"attribute `%1%' in %2% has value `%3%', which the generated files have no text for",
     "`%1%'(%2%) の属性値`%3%'に対応する記述が生成ファイルにありません"},
};

const char* com_message(const char* text, int language) {
  static const message_table table(com_pairs, sizeof com_pairs / sizeof com_pairs[0]);
  return table.lookup(text, language);
}

bool write_com_preamble(std::ostream& out, const option_array& options) {
  if (!is_selected(com_module, options)) return false;
  out << "\t#include <impl_directnm_cancom.oil>\n";
  return true;
}

}  // namespace

const module com_module{
    /* name */ "CAN COM",
    /* option words */ {"-directnm_canmw", "-directnm_cancom"},
    /* usage lines */ {com_usage_lines},
    /* implementation.oil */ &write_com_preamble,
    /* catalog */ &com_message,
    /* selected by */ {"-directnm_canmw", "-directnm_cancom"},
    /* object types */
    {object_type_of<oil_cancom, check_cancom_object>(), object_type_of<oil_ipdu, check_ipdu_object>(),
     object_type_of<oil_message>(), object_type_of<oil_networkmessage>()},
    // The IPDU identifiers and numbering, then the MESSAGE and
    // NETWORKMESSAGE numbering and links.
    /* checks */ {check_cancoms, check_ipdus, check_messages, check_network_messages},
    /* view */ &derive_com_view,
    /* before the files */ nullptr,
    /* files */
    {{"can_com_api.h", true, nullptr, compose_can_com_api_h_file, list_can_com_api_h_names},
     {"can_com_api.c", false, nullptr, compose_can_com_api_c_file, list_can_com_api_c_names},
     {"can_com_def.h", true, nullptr, compose_can_com_def_file, list_can_com_def_names},
     {"can_com_table.c", false, nullptr, compose_can_com_table_file, list_can_com_table_names}},
    // The names of can_com_api.h (each an identifier, then each once),
    // then the texts of can_com_table.c.
    /* closing checks */ {check_generated_identifiers, check_generated_names, check_written_values},
};

}  // namespace vorlane::osek::directnm_com
