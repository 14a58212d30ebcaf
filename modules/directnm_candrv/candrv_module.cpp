// The CAN driver module's value: its option word, usage line, messages,
// implementation.oil line, the CANDRV object type, its checks, its view and
// its two files.
#include "modules/directnm_candrv/candrv_module.hpp"

#include <ostream>

#include "modules/directnm_candrv/candrv_files.hpp"
#include "modules/directnm_candrv/oil_candrv.hpp"
#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"

namespace vorlane::osek::directnm_candrv {

namespace {

const char* const candrv_usage_line = "  -directnm_candrv      Use DirectNM compatible CANDRV (NON-OS) Module\n";

/// The module's messages with their Japanese texts.
const message_pair candrv_pairs[] = {
    {candrv_usage_line,
     "  -directnm_candrv     非OS DirectNM対応 CANDRVモジュールを使用します\n"},
    {"The combination of attribute values `CHANNEL,NUMTQ,CLOCK,PORT' of `%1%' is illegal",
     "%1%の属性値`CHANNEL,NUMTQ,CLOCK,PORT'の組み合わせが不正です"},
    {"When Use DirectNM, Specify `%1%' as attribute `%2%', please.",
     "DirectNMを使用する場合、属性`%2%'には`%1%'を指定してください"},
    {"When attribute `%1%'(%2%) is `%3%', Specify `%4%' as attribute`%5%'(%6%).",
     "属性`%1%'(%2%)が `%3%'のとき、属性`%5%'(%6%)には `%4%'を指定してください"},
    {"The attribute of `%1%'(%2%) and `%3%'(%4%) must be the same.",
     "属性`%1%'(%2%)と属性`%3%'(%4%)は一致していなければなりません"},
    {"RCVCANID `%1%' is not unique on CANDRV object",
     "CANDRVオブジェクトにおいて、RCVCANID `%1%'が重複しています"},
};

const char* candrv_message(const char* text, int language) {
  static const message_table table(candrv_pairs, sizeof candrv_pairs / sizeof candrv_pairs[0]);
  return table.lookup(text, language);
}

bool write_candrv_preamble(std::ostream& out, const option_array& options) {
  if (!is_selected(candrv_module, options)) return false;
  out << "\t#include <impl_directnm_candrv.oil>\n";
  return true;
}

}  // namespace

const module candrv_module{
    /* name */ "CAN driver",
    /* option words */ {"-directnm_candrv"},
    /* usage lines */ {candrv_usage_line},
    /* implementation.oil */ &write_candrv_preamble,
    /* catalog */ &candrv_message,
    /* selected by */ {"-directnm_canmw", "-directnm_candrv"},
    /* object types */ {object_type_of<oil_candrv, check_candrv_object>()},
    /* checks */ {check_candrv_rcvcanid},
    /* view */ &derive_candrv_view,
    /* before the files */ check_at_most_one_candrv,
    /* files */
    {{"can_drv_def.h", true, check_some_candrv, compose_can_drv_def_file, list_can_drv_def_names},
     {"can_drv_table.c", false, check_some_candrv, compose_can_drv_table_file, list_can_drv_table_names}},
};

}  // namespace vorlane::osek::directnm_candrv
