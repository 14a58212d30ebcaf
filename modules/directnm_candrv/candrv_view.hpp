// The CAN driver module's view of a checked configuration: the settings of
// every CANDRV object and the tables of the controller's message slots,
// mask registers and acceptance (ASU) tables. can_drv_def.h and
// can_drv_table.c are written from this value alone; the companion
// commands read it to see the configuration exactly as dravel does.
//
// The view is derived once per run, after the checks of the model and of
// every object have passed. Its tables are made only while the driver
// module is selected
// (-directnm_canmw or -directnm_candrv), from the one CANDRV object that
// its files allow; `drivers` lists every CANDRV object in any case.
//
// Identifiers are standard CAN identifiers, 0x000 to 0x7FF.
#ifndef MODULES_DIRECTNM_CANDRV_CANDRV_VIEW_HPP
#define MODULES_DIRECTNM_CANDRV_CANDRV_VIEW_HPP

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane::osek::directnm_candrv {

/// One CANDRV object: what can_drv_def.h defines, its receive identifiers,
/// and what it takes from the CAN common settings.
struct candrv_settings {
  std::string name;                 ///< the CANDRV object's name
  context location;                 ///< where it is written
  std::uint32_t baudrate = 0;       ///< BAUDRATE in kbit/s (CAN_BAUDRATE, CAN_DRV_<n>KBPS)
  std::uint32_t channel = 0;        ///< CHANNEL (CAN_CH, CAN_DRV_CH<n>)
  std::uint32_t clock = 0;          ///< CLOCK in MHz (CAN_CLK, CAN_DRV_CLK_<n>MHZ)
  std::uint32_t numtq = 0;          ///< NUMTQ (CAN_NUM_TQ, CAN_DRV_<n>TQ)
  std::uint32_t portin = 0;         ///< PORTIN (CAN_PORT_IN, CAN_DRV_USE_P<n>)
  std::uint32_t portout = 0;        ///< PORTOUT (CAN_PORT_OUT, CAN_DRV_USE_P<n>)
  std::uint32_t wkupintlevel = 0;   ///< WKUPINTLEVEL (CAN_WKUPINT_LEVEL)
  std::uint32_t rcvintlevel = 0;    ///< RCVINTLEVEL (CAN_RCVINT_LEVEL)
  std::uint32_t sndintlevel = 0;    ///< SNDINTLEVEL (CAN_SNDINT_LEVEL)
  std::uint32_t errintlevel = 0;    ///< ERRINTLEVEL (CAN_ERRINT_LEVEL)
  bool use_sleep_mode = false;      ///< USESLEEPMODE (CAN_DRV_SLEEPMODE)
  bool can_rcv_int = false;         ///< CANRCVINT (CAN_DRV_RCVINT)
  bool use_nm_snd = false;          ///< USENMSND (CAN_DRV_NM_SND)
  bool use_com_snd = false;         ///< USECOMSND (CAN_DRV_COM_SND)
  bool use_nm_rcv = false;          ///< USENMRCV (CAN_DRV_NM_RCV)
  bool use_pol_rcv = false;         ///< USEPOLRCV (CAN_DRV_POL_RCV): COM frames are received by polling
  bool use_com_rcv = false;         ///< USECOMRCV (CAN_DRV_COM_RCV)
  bool use_err_call = false;        ///< USEERRCALL (CAN_DRV_ERR_CALL)
  std::vector<std::uint32_t> rcvcanid;  ///< RCVCANID, in OIL order: the COM identifiers the driver receives
  std::uint32_t local_mask = 0;     ///< both local mask registers: 0 when COM receives by interrupt
                                    ///< (COMUSERCVINT TRUE), otherwise WINDOWMASK
  std::uint32_t nm_base = 0;        ///< the NM identifier base: IDBASE shifted left by `window_shift`
  std::uint32_t window_shift = 0;   ///< the trailing zero bits of WINDOWMASK (at most 11): the NM window
                                    ///< holds 2^window_shift identifiers from `nm_base`
};

/// What one message slot of the controller is used for.
enum class candrv_slot_use : std::uint8_t {
  com_receive,   ///< receives one RCVCANID identifier (polling reception)
  unused,        ///< a COM receive slot without an identifier (CAN_DRV_NO_USE)
  nm_send,       ///< slot 11: NM transmission
  com_send,      ///< slot 12: COM transmission
  reserve_send,  ///< slot 13: reserved for transmission
  nm_receive,    ///< slots 14 and 15: the NM window, masked by the local mask registers
};

/// One row of CAN_SLOTID_TABLE.
struct candrv_slot {
  candrv_slot_use use = candrv_slot_use::unused;  ///< what the slot does
  std::uint32_t can_id = 0;  ///< the identifier written for it (0 for the send slots and unused ones)
};

/// The acceptance table of one kind of frame: one bit per standard
/// identifier; byte k holds identifiers 8k to 8k + 7, identifier 8k + b is
/// bit b (the value 1 << b).
using candrv_asu_table = std::array<std::uint8_t, 256>;

/// The CAN driver module's view.
struct candrv_view {
  std::vector<candrv_settings> drivers;  ///< every CANDRV object, in CPU order; can_drv_def.h defines the first

  // The tables of can_drv_table.c; made only while the module is selected
  // and a CANDRV object exists (`tables` true).
  bool tables = false;                   ///< whether the tables below are made
  std::array<candrv_slot, 16> slots{};   ///< CAN_SLOTID_TABLE: slots 0 to 10 COM receive, 11 to 13 send, 14 and 15 NM
  std::uint32_t global_mask = 0x7FF;     ///< the global mask register
  std::uint32_t local_mask = 0;          ///< local mask registers A and B
  candrv_asu_table com_asu{};            ///< CAN_ASU_TABLE_COM: the RCVCANID identifiers without a slot of their own
  candrv_asu_table nm_asu{};             ///< CAN_ASU_TABLE_NM: the NM window
};

}  // namespace vorlane::osek::directnm_candrv

#endif
