// The CAN driver module in the OIL model: the CANDRV object with its spec,
// reference definition, reference parameter and records, the attribute
// reading and checks of its build, the RCVCANID uniqueness checker, the
// module factory and the builders.
#ifndef MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP
#define MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_candrv {

/// A CANDRV object: the settings of the CAN controller driver.
class oil_candrv final : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANDRV.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANDRV_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANDRV_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANDRV_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_candrv" is given.
    bool must_resolve() const override;
  };

  /// The initial block of a CANDRV object (its number as index, its name
  /// under "name"): the values the tables of can_drv_table.c are made of.
  class inib : public osek_kernel_cfg_base::initial_block {
  public:
    std::uint32_t local_mask_ = 0;      ///< the local mask registers: 0 with COMUSERCVINT TRUE, else WINDOWMASK
    std::uint32_t nm_base_ = 0;         ///< the NM identifier base (IDBASE shifted by the window shift)
    std::uint32_t shift_ = 0;           ///< the window shift of WINDOWMASK
    std::vector<std::uint32_t> can_ids_;  ///< the RCVCANID values in OIL order
    std::string use_pol_rcv_;           ///< USEPOLRCV as written
  };

  /// The id record of a CANDRV object: the right-hand sides of the
  /// definitions in can_drv_def.h.
  class idb : public osek_kernel_id_base::id_number {
  public:
    std::string baudrate_;      ///< CAN_BAUDRATE, e.g. CAN_DRV_500KBPS
    std::string channel_;       ///< CAN_CH, e.g. CAN_DRV_CH0
    std::string numtq_;         ///< CAN_NUM_TQ, e.g. CAN_DRV_16TQ
    std::string clock_;         ///< CAN_CLK, e.g. CAN_DRV_CLK_32MHZ
    std::string portin_;        ///< CAN_PORT_IN, e.g. CAN_DRV_USE_P83
    std::string portout_;       ///< CAN_PORT_OUT, e.g. CAN_DRV_USE_P82
    std::string wkupintlevel_;  ///< CAN_WKUPINT_LEVEL
    std::string rcvintlevel_;   ///< CAN_RCVINT_LEVEL
    std::string sndintlevel_;   ///< CAN_SNDINT_LEVEL
    std::string errintlevel_;   ///< CAN_ERRINT_LEVEL
    std::string sleepmode_;     ///< CAN_DRV_SLEEPMODE: CAN_TRUE or CAN_FALSE
    std::string rcvint_;        ///< CAN_DRV_RCVINT
    std::string nmsnd_;         ///< CAN_DRV_NM_SND
    std::string comsnd_;        ///< CAN_DRV_COM_SND
    std::string nmrcv_;         ///< CAN_DRV_NM_RCV
    std::string polrcv_;        ///< CAN_DRV_POL_RCV
    std::string comrcv_;        ///< CAN_DRV_COM_RCV
    std::string errcall_;       ///< CAN_DRV_ERR_CALL
  };

  /// The base build, then the attribute reads and the DirectNM flag,
  /// RCVCANID and pin/clock checks, in this order.
  void build(const syntax::tree_array& clause) override;
  /// The initial block; reports a RCVCANID equal to the NM identifier base
  /// or above 0x7FF, and an NM window past 0x7FF. Made by the first call,
  /// the same block later.
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override;
  /// The id record; reports COMUSERCVINT differing from USECOMRCV and
  /// COMUSERCVINT equal to USEPOLRCV. Made by the first call, the same
  /// record later.
  std::shared_ptr<kernel_id::id_number> make_id_number() override;

  /// The RCVCANID values in OIL order.
  const std::vector<std::uint32_t>& rcvcanid() const { return rcvcanid_; }

private:
  std::uint32_t baudrate_ = 0;       ///< BAUDRATE
  std::uint32_t channel_ = 0;        ///< CHANNEL
  std::uint32_t clock_ = 0;          ///< CLOCK
  std::uint32_t numtq_ = 0;          ///< NUMTQ
  std::uint32_t portin_ = 0;         ///< PORTIN
  std::uint32_t portout_ = 0;        ///< PORTOUT
  std::uint32_t wkupintlevel_ = 0;   ///< WKUPINTLEVEL
  std::uint32_t rcvintlevel_ = 0;    ///< RCVINTLEVEL
  std::uint32_t sndintlevel_ = 0;    ///< SNDINTLEVEL
  std::uint32_t errintlevel_ = 0;    ///< ERRINTLEVEL
  std::vector<std::uint32_t> rcvcanid_;  ///< RCVCANID values in OIL order
  std::string usesleepmode_;  ///< USESLEEPMODE
  std::string canrcvint_;     ///< CANRCVINT
  std::string usenmsnd_;      ///< USENMSND
  std::string usecomsnd_;     ///< USECOMSND
  std::string usenmrcv_;      ///< USENMRCV
  std::string usepolrcv_;     ///< USEPOLRCV
  std::string usecomrcv_;     ///< USECOMRCV
  std::string useerrcall_;    ///< USEERRCALL
  /// Makes the source record (the checks of make_initial_block run here).
  std::shared_ptr<inib> new_initial_block();
  /// Makes the header record (the checks of make_id_number run here).
  std::shared_ptr<idb> new_id_number();

  std::shared_ptr<inib> block_;  ///< the source record, once made
  std::shared_ptr<idb> record_;  ///< the header record, once made
};

/// The module factory of the CAN driver ("candrv"); its model contributions
/// are candrv_contribution.
class osek_candrv_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main);

  /// "can_drv_def.h" in the output directory.
  std::string id_file_name() override;
  /// "can_drv_table.c" in the output directory.
  std::string cfg_file_name() override;
  /// An osek_candrv_def writing `id_file`.
  std::shared_ptr<osek_kernel_id_base> create_def(const std::string& id_file) override;
  /// An osek_candrv_table_cfg writing `cfg_file`.
  std::shared_ptr<osek_kernel_cfg_base> create_table_cfg(const std::string& cfg_file,
                                                         const std::string& id_file) override;
  /// write_candrv_tables.
  std::shared_ptr<const cfg_writer_list> cfg_writers() override;
  /// write_candrv_defines.
  std::shared_ptr<const id_writer_list> id_writers() override;
  /// Writes can_drv_def.h, then can_drv_table.c. A second CANDRV object is
  /// reported as "too many CANDRV objects" before anything is written.
  void generate(const std::shared_ptr<oil_data>& data, const std::string& value) override;
};

/// An oil_candrv::spec for the keyword CANDRV.
std::shared_ptr<oil_element> build_candrv_spec(const syntax::tree_array& array);
/// An oil_candrv::def for the keyword CANDRV_TYPE.
std::shared_ptr<oil_element> build_candrv_def(const syntax::tree_array& array);
/// An oil_candrv for the keyword CANDRV.
std::shared_ptr<oil_element> build_candrv_object(const syntax::tree_array& array);

/// Numbers the CANDRV objects of [first, last) from 0, at most 255, and
/// reports a value that occurs twice in the first object's RCVCANID list.
void check_candrv_rcvcanid(element_iterator first, element_iterator last);

/// The combination code of a NUMTQ, CLOCK, PORTIN and PORTOUT: the sum of
/// the weights of the listed values (unlisted values weigh 0).
unsigned port_clock_code(std::uint32_t numtq, std::uint32_t clock, std::uint32_t portin, std::uint32_t portout);
/// Whether `code` is an accepted combination on `channel` (0 or 1).
bool accepted_port_clock_code(std::uint32_t channel, unsigned code);

}  // namespace vorlane::osek::directnm_candrv

#endif
