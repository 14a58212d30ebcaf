// The CAN NM module in the OIL model: the CANNM object with its spec,
// reference definition, reference parameter, settings and records (the
// NM header's numbers with the CAN common settings and the timer tests),
// the module factory, the builders and the checker.
#ifndef MODULES_DIRECTNM_NM_OIL_CANNM_HPP
#define MODULES_DIRECTNM_NM_OIL_CANNM_HPP

#include <cstdint>
#include <memory>
#include <string>

#include "modules/directnm_nm/cannm_record.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_nm {

/// A CANNM object: the settings of direct network management.
class oil_cannm final : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANNM.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANNM_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANNM_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANNM_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cannm" is given.
    bool must_resolve() const override;
  };

  /// The initial block of a CANNM object: the entry "name".
  class inib : public osek_kernel_cfg_base::initial_block {};

  /// The header record of a CANNM object: name and number, and the numbers
  /// can_nm_def.h prints.
  class idb : public osek_kernel_id_base::id_number {
  public:
    cannm_numbers numbers_;  ///< NODENUM ... DLC, MAINCYCLE, WINDOWMASK, node NM identifier
  };

  /// The base object build, then the ten attributes read as UINT32 in the
  /// order NODENUM, TTYP, TMAX, TERROR, TWAITBUSSLEEP, NMRXLIMIT, NMTXLIMIT,
  /// NMNUMSNDQUE, NMNUMRCVQUE, DLC.
  void build(const syntax::tree_array& clause) override;
  /// An inib with the object's number and its name under "name". Made by
  /// the first call, the same block later.
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override;
  /// An idb with the object's name and number and make_cannm_numbers.
  /// Made when the first header generator collects the model (the same
  /// record later), so its reports can come while another module writes.
  std::shared_ptr<kernel_id::id_number> make_id_number() override;

  /// NODENUM: the maximum number of nodes on the network.
  std::uint32_t nodenum() const { return nodenum_; }
  /// TTYP limit.
  std::uint32_t ttyp() const { return ttyp_; }
  /// TMAX limit.
  std::uint32_t tmax() const { return tmax_; }
  /// TERROR limit.
  std::uint32_t terror() const { return terror_; }
  /// TWAITBUSSLEEP limit.
  std::uint32_t twaitbussleep() const { return twaitbussleep_; }
  /// Threshold of the NM receive-failure counter.
  std::uint32_t nmrxlimit() const { return nmrxlimit_; }
  /// Threshold of the NM transmit-failure counter.
  std::uint32_t nmtxlimit() const { return nmtxlimit_; }
  /// Number of NM transmit queue entries.
  std::uint32_t nmnumsndque() const { return nmnumsndque_; }
  /// Number of NM receive queue entries.
  std::uint32_t nmnumrcvque() const { return nmnumrcvque_; }
  /// Data length of NM frames.
  std::uint32_t dlc() const { return dlc_; }

private:
  std::uint32_t nodenum_ = 0;        ///< NODENUM
  std::uint32_t ttyp_ = 0;           ///< TTYP
  std::uint32_t tmax_ = 0;           ///< TMAX
  std::uint32_t terror_ = 0;         ///< TERROR
  std::uint32_t twaitbussleep_ = 0;  ///< TWAITBUSSLEEP
  std::uint32_t nmrxlimit_ = 0;      ///< NMRXLIMIT
  std::uint32_t nmtxlimit_ = 0;      ///< NMTXLIMIT
  std::uint32_t nmnumsndque_ = 0;    ///< NMNUMSNDQUE
  std::uint32_t nmnumrcvque_ = 0;    ///< NMNUMRCVQUE
  std::uint32_t dlc_ = 0;            ///< DLC
  /// Makes the source record (the checks of make_initial_block run here).
  std::shared_ptr<inib> new_initial_block();
  /// Makes the header record (the checks of make_id_number run here).
  std::shared_ptr<idb> new_id_number();

  std::shared_ptr<inib> block_;  ///< the source record, once made
  std::shared_ptr<idb> record_;  ///< the header record, once made
};

/// The module factory of the CAN NM module ("can_nm"); its model
/// contributions are cannm_contribution. The module writes only its header.
class osek_can_nm_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_nm_factory(const std::shared_ptr<osek_dravel_factory>& main);
  /// "can_nm_def.h" in the output directory.
  std::string id_file_name() override;
  /// An osek_can_nm_def writing `id_file`.
  std::shared_ptr<osek_kernel_id_base> create_def(const std::string& id_file) override;
  /// write_cannm_defines.
  std::shared_ptr<const id_writer_list> id_writers() override;
  /// Writes can_nm_def.h (the module has no source file).
  void generate(const std::shared_ptr<oil_data>& data, const std::string& value) override;
};

/// An oil_cannm::spec for the keyword CANNM.
std::shared_ptr<oil_element> build_cannm_spec(const syntax::tree_array& array);
/// An oil_cannm::def for the keyword CANNM_TYPE.
std::shared_ptr<oil_element> build_cannm_def(const syntax::tree_array& array);
/// An oil_cannm for the keyword CANNM.
std::shared_ptr<oil_element> build_cannm_object(const syntax::tree_array& array);

/// The numbers of the NM header for `nm`: its ten settings, MAINCYCLE and
/// WINDOWMASK of the first CANCOMMON object and the node's NM identifier
/// (IDBASE placed by the window shift, plus SOURCEID). Reports "no %1%
/// object" without a CANCOMMON object, a missing MAINCYCLE, IDBASE,
/// SOURCEID or WINDOWMASK (in this order) as undefined, "attribute `%1%' in
/// %2% is invalid value `%3%'" for a MAINCYCLE of 0, then the first timer
/// that is not a multiple of MAINCYCLE.
cannm_numbers make_cannm_numbers(const oil_cannm& nm);

/// Numbers the CANNM objects of [first, last) from 0, at most 255.
void check_cannm(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_nm

#endif
