// The COM module's view of a checked configuration: the settings of every
// CANCOM object and every IPDU with its number, identifiers, timing, frame
// layout and initial image. can_com_def.h, can_com_table.c, can_com_api.h
// and can_com_api.c are written from this value alone; the companion
// commands read it to see the configuration exactly as dravel does.
//
// The view is derived once per run, after the checks of the model and of
// every object have passed, and does not change afterwards; a run that
// comes back from run_configuration (program/run.hpp) has passed every
// check dravel makes.
//
// Bit numbering: the data of an IPDU is 64 bits; position 0 is the most
// significant bit of data byte 0, position 8 the most significant bit of
// byte 1, and so on. A field of size S at position P occupies P to P+S-1
// and holds its value with the most significant bit at P (big-endian).
// In the data-ID format the data ID occupies byte 0 (positions 0 to 7).
#ifndef MODULES_DIRECTNM_COM_COM_VIEW_HPP
#define MODULES_DIRECTNM_COM_COM_VIEW_HPP

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane::osek::directnm_com {

/// The direction of an IPDU (IPDUPROPERTY): SENT, or received for any
/// other value.
enum class com_direction : std::uint8_t { sent, received };

/// How an IPDU's frame tells its data apart (MESSAGEFORMAT): by the CAN ID
/// alone, or by the data ID in its first data byte.
enum class com_message_format : std::uint8_t { can_id, data_id };

/// The transmission mode of a sent IPDU (TRANSMISSIONMODE). `none` for a
/// received IPDU and for an enumerator the tables have no row text for.
enum class com_transmission_mode : std::uint8_t { direct, periodic, mixed, mixed_ext, none };

/// What a received IPDU does with a frame longer (DLCSIZEOVER) or shorter
/// (DLCSIZEUNDER) than its own length. A sent IPDU has get_data_8byte for
/// both; so has an enumerator of another name.
enum class com_dlc_rule : std::uint8_t { get_data_8byte, get_data_and_0, get_data_only, get_data_cancel };

/// One field of an IPDU: a NETWORKMESSAGE that places a MESSAGE in the frame.
struct com_field {
  std::string message;               ///< the MESSAGE's name
  context message_location;          ///< where the MESSAGE is written
  std::string network_message;       ///< the NETWORKMESSAGE's name
  context network_message_location;  ///< where the NETWORKMESSAGE is written
  std::uint32_t bit_position = 0;    ///< BITPOSITION of the NETWORKMESSAGE
  std::uint32_t size = 0;            ///< MESSAGESIZE of the MESSAGE, in bits (1 to 64)
  std::uint64_t initial_value = 0;   ///< INITIALVALUE of the MESSAGE, as written
};

/// One bit-field member of the IPDU's structure in the union of
/// can_com_api.h; the members cover the 64 data bits in order.
struct com_member {
  std::string name;    ///< "reserved1", "reserved2", ... for a filler; the MESSAGE's name, or
                       ///< NAME_1, NAME_2, ... for the pieces of a field split at byte boundaries
  unsigned width = 0;  ///< bits, 1 to 8
  long field = -1;     ///< index in com_ipdu::fields of the field it belongs to, -1 for a filler
};

/// One IPDU object: one row of CANRCVDATA_TABLE or CANSNDDATA_TABLE, one
/// structure of the union and its access macros.
struct com_ipdu {
  std::string name;                 ///< the IPDU's name
  context location;                 ///< where the IPDU is written
  com_direction direction = com_direction::sent;
  long number = 0;                  ///< its index among the sent or among the received IPDUs, in CPU order
  std::uint32_t can_id = 0;         ///< CANID
  com_message_format format = com_message_format::can_id;
  std::uint32_t data_id = 0;        ///< DATAID in the data-ID format, the CAN ID in the CANID format
  std::uint32_t size_in_bits = 0;   ///< SIZEINBITS (0 to 64)
  std::uint32_t dlc = 0;            ///< the frame's length in bytes: SIZEINBITS rounded up to bytes

  // Sent IPDUs (0 and false for a received one).
  com_transmission_mode mode = com_transmission_mode::none;  ///< TRANSMISSIONMODE
  std::uint32_t time_period = 0;    ///< TIMEPERIOD (PERIODIC, MIXED, MIXEDEXT)
  std::uint32_t time_offset = 0;    ///< TIMEOFFSET (PERIODIC, MIXED, MIXEDEXT)
  bool use_snd_interval = false;    ///< USESNDINTERVAL (DIRECT, MIXED, MIXEDEXT)

  // Both directions: TIMEOUT; received IPDUs also FIRSTTIMEOUT and the DLC
  // rules. Timing values beyond 32 bits read 4294967295.
  std::uint32_t timeout = 0;        ///< TIMEOUT (a received IPDU's mask and timeout)
  std::uint32_t first_timeout = 0;  ///< FIRSTTIMEOUT (received IPDUs)
  com_dlc_rule dlc_size_over = com_dlc_rule::get_data_8byte;   ///< DLCSIZEOVER
  com_dlc_rule dlc_size_under = com_dlc_rule::get_data_8byte;  ///< DLCSIZEUNDER

  std::array<std::uint8_t, 8> image{};  ///< the frame's initial data: the data ID, every field's initial value
  std::vector<com_field> fields;        ///< the fields in bit-position order (equal positions in CPU order)
  std::vector<com_member> members;      ///< the structure's members, 64 bits in all
};

/// One CANCOM object: one block of can_com_def.h.
struct com_settings {
  std::string name;                    ///< the CANCOM object's name
  context location;                    ///< where it is written
  std::uint32_t init_interval = 0;     ///< INITINTERVAL (CAN_ECU_INIT_TIME)
  std::uint32_t rcv_queue_num = 0;     ///< RCVQUEUENUM (CAN_COM_NUM_RCVQUE)
  std::uint32_t snd_queue_num = 0;     ///< SNDQUEUENUM (CAN_COM_NUM_SNDQUE)
  std::uint32_t snd_stop = 0;          ///< SNDSTOP (CAN_COM_TIME_SNDSTOP)
  std::uint32_t snd_interval = 0;      ///< SNDINTERVAL (CAN_COM_SND_IVL)
  std::uint32_t evnt_interval = 0;     ///< EVNTINTERVAL (CAN_COM_EVNT_ITV_CNTDATA)
  std::uint32_t main_cycle = 0;        ///< MAINCYCLE of the CANCOMMON object (CAN_COM_MAIN_CYCLE)
  bool receive_interrupt = false;      ///< COMUSERCVINT of the CANCOMMON object is TRUE (CAN_COM_USE_RCVINT)
};

/// One row of CANID_TABLE: a CAN ID and the format of the IPDUs that use it.
struct com_can_id {
  std::uint32_t can_id = 0;  ///< the CAN ID
  com_message_format format = com_message_format::can_id;  ///< the format of the first IPDU with it
};

/// The COM module's view.
struct com_view {
  std::vector<com_settings> settings;  ///< every CANCOM object, in CPU order
  std::vector<com_ipdu> ipdus;         ///< every IPDU, in CPU order
  std::vector<com_can_id> can_ids;     ///< the distinct CAN IDs, in the order they first occur (CAN_COM_NUM_CANID)
  std::uint32_t sent = 0;              ///< sent IPDUs (CAN_COM_NUM_SNDDATA)
  std::uint32_t received = 0;          ///< received IPDUs (CAN_COM_NUM_RCVDATA)
};

}  // namespace vorlane::osek::directnm_com

#endif
