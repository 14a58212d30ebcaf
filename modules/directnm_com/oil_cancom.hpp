// The CANCOM object of the CAN COM module: the timing and queue settings of
// the COM layer, checked against the CANCOMMON object when its header
// record is made; with its spec, reference definition, reference parameter,
// records, builders and numbering checker.
#ifndef MODULES_DIRECTNM_COM_OIL_CANCOM_HPP
#define MODULES_DIRECTNM_COM_OIL_CANCOM_HPP

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_common {
class oil_cancommon;
}

namespace vorlane::osek::directnm_com {

/// What every CANCOM record of a CPU reads of the other objects, gathered
/// once by the CANCOM checker (the object list does not change after the
/// checkers have run).
struct cancom_cpu_summary {
  std::shared_ptr<directnm_common::oil_cancommon> common;  ///< the last CANCOMMON object, or nothing
  std::uint32_t can_ids = 0;                                ///< distinct CANID values of the IPDUs
  std::uint32_t sent = 0;                                   ///< IPDUs that are sent
  std::uint32_t received = 0;                               ///< IPDUs that are received (all others)
};

/// The summary of the objects [first, last) of one CPU.
std::shared_ptr<const cancom_cpu_summary> summarize_cpu(element_iterator first, element_iterator last);

/// A CANCOM object: the timing and queue settings of the COM layer.
class oil_cancom final : public oil_cpu::object {
public:
  /// The base object build, then SNDINTERVAL, SNDSTOP, INITINTERVAL,
  /// EVNTINTERVAL, RCVQUEUENUM and SNDQUEUENUM in this order.
  void build(const syntax::tree_array& clause) override;
  /// The source record: "name" only; no writer reads it. Made by the first
  /// call, the same record later.
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override;
  /// The header record with the values of can_com_def.h, after the checks
  /// against the CANCOMMON object: RCVQUEUENUM 1 with COMUSERCVINT TRUE,
  /// then INITINTERVAL, SNDSTOP (also at least twice the cycle) and
  /// EVNTINTERVAL as multiples of MAINCYCLE. Made by the first call, the
  /// same record later.
  std::shared_ptr<kernel_id::id_number> make_id_number() override;
  /// Sets what the header record reads of the CPU's other objects.
  void set_cpu_summary(std::shared_ptr<const cancom_cpu_summary> summary) { cpu_summary_ = std::move(summary); }

  /// SNDINTERVAL: time kept free between two COM transmissions, in ms.
  std::uint32_t snd_interval() const { return snd_interval_; }
  /// SNDSTOP: communication-loss judgement time.
  std::uint32_t snd_stop() const { return snd_stop_; }
  /// INITINTERVAL: time from power-on to completed initialisation, in ms.
  std::uint32_t init_interval() const { return init_interval_; }
  /// EVNTINTERVAL: guaranteed event-to-event interval.
  std::uint32_t evnt_interval() const { return evnt_interval_; }
  /// RCVQUEUENUM: number of receive queues.
  std::uint32_t rcv_queue_num() const { return rcv_queue_num_; }
  /// SNDQUEUENUM: number of send queues.
  std::uint32_t snd_queue_num() const { return snd_queue_num_; }

  /// The IMPLEMENTATION declaration of CANCOM.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANCOM_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANCOM_TYPE".
    std::string type_name() const override;
  };

  /// The source record of a CANCOM object.
  class inib : public osek_kernel_cfg_base::initial_block {};

  /// The header record of a CANCOM object: the values of can_com_def.h.
  class idb : public osek_kernel_id_base::id_number {
  public:
    std::uint32_t ecu_init_time_ = 0;     ///< INITINTERVAL
    std::uint32_t num_rcvque_ = 0;        ///< RCVQUEUENUM
    std::uint32_t num_sndque_ = 0;        ///< SNDQUEUENUM
    std::uint32_t time_sndstop_ = 0;      ///< SNDSTOP
    std::uint32_t snd_ivl_ = 0;           ///< SNDINTERVAL
    std::uint32_t evnt_itv_cntdata_ = 0;  ///< EVNTINTERVAL itself
    std::uint32_t main_cycle_ = 0;        ///< MAINCYCLE of the CANCOMMON object
    std::uint32_t num_canid_ = 0;         ///< distinct CAN IDs of the IPDUs
    std::uint32_t num_snddata_ = 0;       ///< sent IPDUs
    std::uint32_t num_rcvdata_ = 0;       ///< received IPDUs
    std::string use_rcvint_;              ///< "CAN_TRUE" or "CAN_FALSE" (COMUSERCVINT)
  };

  /// A reference parameter of type CANCOM_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };

private:
  std::uint32_t snd_interval_ = 0;   ///< SNDINTERVAL
  std::uint32_t snd_stop_ = 0;       ///< SNDSTOP
  std::uint32_t init_interval_ = 0;  ///< INITINTERVAL
  std::uint32_t evnt_interval_ = 0;  ///< EVNTINTERVAL
  std::uint32_t rcv_queue_num_ = 0;  ///< RCVQUEUENUM
  std::uint32_t snd_queue_num_ = 0;  ///< SNDQUEUENUM
  std::shared_ptr<const cancom_cpu_summary> cpu_summary_;  ///< set by the CANCOM checker
  /// Makes the source record (the checks of make_initial_block run here).
  std::shared_ptr<inib> new_initial_block();
  /// Makes the header record (the checks of make_id_number run here).
  std::shared_ptr<idb> new_id_number();

  std::shared_ptr<inib> block_;  ///< the source record, once made
  std::shared_ptr<idb> record_;  ///< the header record, once made
};

/// An oil_cancom::spec for the keyword CANCOM.
std::shared_ptr<oil_element> build_cancom_spec(const syntax::tree_array& array);
/// An oil_cancom::def for the keyword CANCOM_TYPE.
std::shared_ptr<oil_element> build_cancom_def(const syntax::tree_array& array);
/// An oil_cancom for the keyword CANCOM.
std::shared_ptr<oil_element> build_cancom_object(const syntax::tree_array& array);

/// Numbers the CANCOM objects of [first, last) from 0, at most 255, and
/// hands each the summary of [first, last).
void check_cancom(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_com

#endif
