// The CAN matrix of one configured ECU: the frames it sends and receives
// with their signals, its NM frame and identifier window, and the receive
// identifiers of its CAN driver. Every subcommand of dravel-matrix works on
// this plain value; one adapter (matrix_from_model) fills it from a checked
// configuration.
//
// Bit numbering: the data of a frame is 64 bits; position 0 is the most
// significant bit of data byte 0, position 7 its least significant bit,
// position 8 the most significant bit of byte 1, and so on. A signal of
// size S at position P occupies P to P+S-1 and holds its value with the
// most significant bit at P (big-endian across bytes, "Motorola" order).
#ifndef COMMANDS_DRAVEL_MATRIX_CAN_MATRIX_HPP
#define COMMANDS_DRAVEL_MATRIX_CAN_MATRIX_HPP

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane::matrix {

/// The 64 data bits of a classic CAN frame.
constexpr unsigned frame_bits = 64;

/// One message field of an IPDU (a MESSAGE placed by its NETWORKMESSAGE).
struct matrix_signal {
  std::string name;                 ///< the MESSAGE's name
  std::string network_message;      ///< the NETWORKMESSAGE's name
  std::uint32_t position = 0;       ///< BITPOSITION: where the most significant bit lies
  std::uint32_t size = 0;           ///< MESSAGESIZE in bits, at least 1
  std::uint64_t initial_value = 0;  ///< INITIALVALUE reduced to `size` bits
  context message_at;               ///< where the MESSAGE object is written
  context network_message_at;       ///< where the NETWORKMESSAGE object is written
};

/// The transmission mode of a sent IPDU, in the order of the OIL enumerators.
enum class transmission_mode { direct, periodic, mixed, mixedext, none };

/// The OIL enumerator of a transmission mode ("" for none).
const char* transmission_mode_name(transmission_mode mode);

/// The data-length rules of a received IPDU, in the order of the OIL enumerators.
extern const char* const data_length_rule_names[4];

/// One IPDU: a CAN frame the ECU sends or receives.
struct matrix_ipdu {
  std::string name;                  ///< the IPDU's name
  context at;                        ///< where the IPDU object is written
  bool sent = false;                 ///< IPDUPROPERTY SENT, otherwise received
  long number = 0;                   ///< index among the sent or among the received IPDUs
  std::uint32_t can_id = 0;          ///< CANID (11 bits)
  bool data_id_format = false;       ///< the first data byte carries the data ID
  std::uint32_t data_id = 0;         ///< DATAID (one byte) in the data-ID format
  std::uint32_t size_in_bits = 0;    ///< SIZEINBITS
  // Sent IPDUs.
  transmission_mode mode = transmission_mode::none;  ///< TRANSMISSIONMODE
  std::uint32_t time_period = 0;     ///< TIMEPERIOD (PERIODIC, MIXED, MIXEDEXT)
  std::uint32_t time_offset = 0;     ///< TIMEOFFSET (PERIODIC, MIXED, MIXEDEXT)
  bool use_snd_interval = false;     ///< USESNDINTERVAL (DIRECT, MIXED, MIXEDEXT)
  // Both directions.
  std::uint32_t timeout = 0;         ///< TIMEOUT of the IPDUPROPERTY value
  // Received IPDUs.
  std::uint32_t first_timeout = 0;   ///< FIRSTTIMEOUT
  unsigned dlc_size_over = 0;        ///< index of DLCSIZEOVER in data_length_rule_names
  unsigned dlc_size_under = 0;       ///< index of DLCSIZEUNDER in data_length_rule_names
  /// The initial image of the frame (the "def" bytes of can_com_table.c).
  std::array<std::uint8_t, 8> image{};
  /// The signals in ascending bit position.
  std::vector<matrix_signal> signals;

  /// The data length in bytes: SIZEINBITS / 8, rounded up.
  std::uint32_t dlc() const { return (size_in_bits + 7) / 8; }
  /// The first bit that carries a signal: 8 in the data-ID format, else 0.
  std::uint32_t first_signal_bit() const { return data_id_format ? 8 : 0; }
};

/// The node's direct-NM frame and the identifier window of all NM frames.
struct matrix_nm {
  bool present = false;            ///< the NM module is configured
  std::uint32_t window_mask = 0;   ///< WINDOWMASK
  std::uint32_t shift = 0;         ///< the window shift: trailing zero bits of WINDOWMASK (at most 11)
  std::uint32_t base = 0;          ///< IDBASE shifted by the window shift: the window's first identifier
  std::uint32_t source_id = 0;     ///< SOURCEID
  std::uint32_t own_id = 0;        ///< the node's NM identifier: base + SOURCEID
  std::uint32_t dlc = 8;           ///< DLC of the CANNM object
  context at;                      ///< where the CANCOMMON object is written

  /// The number of identifiers of the window (2 to the power of the shift).
  std::uint32_t window_size() const { return shift >= 11 ? 0x800u : (1u << shift); }
};

/// What a slot of the CAN controller is used for (the comments of
/// CAN_SLOTID_TABLE in can_drv_table.c).
enum class slot_use { com_receive, unused, nm_send, com_send, reserve_send, nm_receive };

/// One of the controller's 16 message slots.
struct matrix_slot {
  slot_use use = slot_use::unused;  ///< what the slot does
  std::uint32_t can_id = 0;         ///< its identifier (0 for the send slots and unused ones)
};

/// The CAN driver's receive side.
struct matrix_driver {
  bool present = false;                   ///< a CANDRV object is configured
  std::string name;                       ///< the CANDRV object's name
  context at;                             ///< where it is written
  std::vector<std::uint32_t> receive_ids; ///< RCVCANID in OIL order
  bool polling = true;                    ///< USEPOLRCV is not FALSE
  std::uint32_t local_mask = 0;           ///< the local mask registers
  std::array<matrix_slot, 16> slots{};    ///< the slot assignment of CAN_SLOTID_TABLE
  std::vector<std::uint32_t> asu_com;     ///< identifiers received through the COM ASU table
};

/// The CAN matrix of one ECU.
struct can_matrix {
  std::string node;                 ///< the CPU's name
  context node_at;                  ///< where the CPU section is written
  std::vector<matrix_ipdu> ipdus;   ///< the IPDUs in CPU order
  matrix_nm nm;                     ///< the NM frame and window
  matrix_driver driver;             ///< the driver's receive side
};

/// The frame image of `ipdu` made from its data ID and signals: the bytes
/// that writing every initial value at its position gives (what can_com_table.c
/// holds for a configuration that dravel accepts).
std::array<std::uint8_t, 8> image_of(const matrix_ipdu& ipdu);

/// The DBC start bit of a Motorola signal whose most significant bit lies
/// at position `position`: 8 * (P / 8) + 7 - P % 8.
inline std::uint32_t dbc_start_bit(std::uint32_t position) { return 8 * (position / 8) + 7 - position % 8; }
/// The position of the bit a DBC start bit names (the inverse of dbc_start_bit).
inline std::uint32_t position_of_dbc_bit(std::uint32_t start_bit) { return dbc_start_bit(start_bit); }

/// The low `size` bits of `value`.
inline std::uint64_t low_bits(std::uint64_t value, std::uint32_t size) {
  return size >= 64 ? value : value & ((std::uint64_t{1} << size) - 1);
}

}  // namespace vorlane::matrix

#endif
