// The IPDU object of the CAN COM module: one CAN frame that the COM layer
// sends or receives, with its identifier, length, data-ID format and the
// transmission or reception rules; its spec, reference definition,
// reference parameter, builders and the checker that keeps identifiers
// unambiguous and numbers the frames.
#ifndef MODULES_DIRECTNM_COM_OIL_IPDU_HPP
#define MODULES_DIRECTNM_COM_OIL_IPDU_HPP

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_com {

class oil_networkmessage;

/// An IPDU object.
class oil_ipdu final : public oil_cpu::object {
public:
  /// The base object build, then the attributes along the nested paths of
  /// IPDUPROPERTY, TRANSMISSIONMODE and MESSAGEFORMAT. SIZEINBITS above 64
  /// and DATAID above 255 are reported as invalid values.
  void build(const syntax::tree_array& clause) override;

  /// The source record: the scalar values of the COM tables and "def", the
  /// initial image of the frame (the layout errors may fire here). Made by
  /// the first call, the same record later.
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override;
  /// The header record: name, number, CAN ID, and the structure members and
  /// access macros of the frame (the layout errors may fire here). Made by
  /// the first call, the same record later.
  std::shared_ptr<kernel_id::id_number> make_id_number() override;

  /// 0 for a sent IPDU (IPDUPROPERTY is SENT), 1 for any other value.
  std::uint32_t direction() const { return direction_; }
  /// SIZEINBITS.
  std::uint32_t size_in_bits() const { return size_in_bits_; }
  /// Index in the transmission-mode table (4 for an unknown or no mode).
  std::uint32_t transmission_mode() const { return transmission_mode_; }
  /// USESNDINTERVAL of the transmission mode (false when it has none).
  bool use_snd_interval() const { return use_snd_interval_; }
  /// TIMEPERIOD of the transmission mode, 0 when it has none.
  std::uint32_t time_period() const { return time_period_; }
  /// TIMEOFFSET of the transmission mode, 0 when it has none.
  std::uint32_t time_offset() const { return time_offset_; }
  /// TIMEOUT of the IPDUPROPERTY value.
  std::uint32_t timeout() const { return timeout_; }
  /// FIRSTTIMEOUT of a received IPDU, 0 for a sent one.
  std::uint32_t first_timeout() const { return first_timeout_; }
  /// Index of DLCSIZEOVER in the data-length table (0 for a sent IPDU).
  std::uint32_t dlc_size_over() const { return dlc_size_over_; }
  /// Index of DLCSIZEUNDER in the data-length table (0 for a sent IPDU).
  std::uint32_t dlc_size_under() const { return dlc_size_under_; }
  /// CANID.
  std::uint32_t can_id() const { return can_id_; }
  /// 0 in the CANID format, 1 in the data-ID format.
  std::uint32_t message_format() const { return message_format_; }
  /// DATAID of the data-ID format, or can_id() in the CANID format.
  std::uint32_t data_id() const { return data_id_; }

  /// The NETWORKMESSAGE objects whose IPDU reference names this IPDU, in
  /// CPU list order; set by the NETWORKMESSAGE checker, read by the layout.
  const std::vector<const oil_networkmessage*>& fields() const { return fields_; }
  /// Sets the NETWORKMESSAGE objects of this IPDU.
  void set_fields(std::vector<const oil_networkmessage*> fields) { fields_ = std::move(fields); }

  /// The IMPLEMENTATION declaration of IPDU.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type IPDU_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "IPDU_TYPE".
    std::string type_name() const override;
  };

  /// The source record of an IPDU: its name under "name" and the values of
  /// its rows in the tables of can_com_table.c, as numbers and fixed texts.
  class inib : public osek_kernel_cfg_base::initial_block {
  public:
    std::uint32_t can_id_ = 0;            ///< CANID
    std::uint32_t data_id_ = 0;           ///< DATAID, or the CAN ID in the CANID format
    bool received_ = false;               ///< IPDU_RECEIVED, otherwise IPDU_SENT
    bool data_id_format_ = false;         ///< CAN_COM_DATAID_IS_DATA, otherwise CAN_COM_DATAID_IS_CANID
    bool use_snd_interval_ = false;       ///< CAN_TRUE, otherwise CAN_FALSE
    const char* send_mode_ = "";          ///< send_mode_text of the transmission mode
    std::uint32_t timeout_ = 0;           ///< TIMEOUT (also the mask)
    std::uint32_t dlc_ = 0;               ///< bytes of SIZEINBITS, rounded up
    const char* dlc_size_over_ = "";      ///< dlc_size_over_text
    const char* dlc_size_under_ = "";     ///< dlc_size_under_text
    std::uint32_t time_offset_ = 0;       ///< TIMEOFFSET
    std::uint32_t time_period_ = 0;       ///< TIMEPERIOD
    std::string image_;                   ///< the initial image of the frame, "{ 0x.., ... }"
  };

  /// The header record of an IPDU.
  class idb : public osek_kernel_id_base::id_number {
  public:
    std::uint32_t can_id_ = 0;  ///< CANID
    std::string member_text_;   ///< the IPDU's structure in the union of can_com_api.h
    std::string macro_text_;    ///< the access macros of its message fields
  };

  /// A reference parameter of type IPDU_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };

private:
  std::uint32_t direction_ = 0;          ///< 0 SENT, 1 any other IPDUPROPERTY value
  std::uint32_t size_in_bits_ = 0;       ///< SIZEINBITS
  std::uint32_t transmission_mode_ = 4;  ///< index in the transmission-mode table
  bool use_snd_interval_ = false;        ///< USESNDINTERVAL of the mode
  std::uint32_t time_period_ = 0;        ///< TIMEPERIOD of the mode
  std::uint32_t time_offset_ = 0;        ///< TIMEOFFSET of the mode
  std::uint32_t timeout_ = 0;            ///< TIMEOUT
  std::uint32_t first_timeout_ = 0;      ///< FIRSTTIMEOUT (received)
  std::uint32_t dlc_size_over_ = 0;      ///< index of DLCSIZEOVER
  std::uint32_t dlc_size_under_ = 0;     ///< index of DLCSIZEUNDER
  std::uint32_t can_id_ = 0;             ///< CANID
  std::uint32_t message_format_ = 0;     ///< 0 CANID, 1 data ID
  std::uint32_t data_id_ = 0;            ///< DATAID or the CAN ID
  std::vector<const oil_networkmessage*> fields_;  ///< the NETWORKMESSAGEs naming this IPDU
  /// Makes the source record (the checks of make_initial_block run here).
  std::shared_ptr<inib> new_initial_block();
  /// Makes the header record (the checks of make_id_number run here).
  std::shared_ptr<idb> new_id_number();

  std::shared_ptr<inib> block_;  ///< the source record, once made
  std::shared_ptr<idb> record_;  ///< the header record, once made
};

/// The transmission-mode names, indexed like transmission_mode(); the
/// last entry "ERROR" ends the table.
extern const char* const transmission_mode_names[5];
/// The send-mode text of a transmission-mode index (empty for 4).
const char* send_mode_text(std::uint32_t mode);
/// The data-length names, indexed like dlc_size_over() and dlc_size_under().
extern const char* const data_length_names[4];
/// The "dlcsizeover" text of a data-length index (empty where it has none).
const char* dlc_size_over_text(std::uint32_t index);
/// The "dlcsizeunder" text of a data-length index (empty where it has none).
const char* dlc_size_under_text(std::uint32_t index);

/// The IPDU checker: two IPDUs may share a CAN ID only when both use the
/// data-ID format with different data IDs (the first clash in object order
/// is reported); then numbers the sent IPDUs 0, 1, 2 … in CPU order and the
/// received ones 0, 1, 2 … in CPU order, without a limit on the count.
void check_ipdus(element_iterator first, element_iterator last);

/// An oil_ipdu::spec for the keyword IPDU.
std::shared_ptr<oil_element> build_ipdu_spec(const syntax::tree_array& array);
/// An oil_ipdu::def for the keyword IPDU_TYPE.
std::shared_ptr<oil_element> build_ipdu_def(const syntax::tree_array& array);
/// An oil_ipdu for the keyword IPDU.
std::shared_ptr<oil_element> build_ipdu_object(const syntax::tree_array& array);

/// Whether the COM module is selected in the run that built `element`:
/// "-directnm_canmw" or "-directnm_cancom" is given.
bool com_module_selected(const oil_element& element);

/// A decimal attribute text as an unsigned 32-bit number; a value beyond
/// 32 bits gives 4294967295, a text that is no number 0.
std::uint32_t com_number(const std::string& text);

}  // namespace vorlane::osek::directnm_com

#endif
