// Reading a DBC file: the nodes, frames and signals, the attribute
// definitions and values, and the marks of what a configuration cannot hold
// (value tables, float signals, extended multiplexing).
#ifndef COMMANDS_DRAVEL_MATRIX_DBC_READER_HPP
#define COMMANDS_DRAVEL_MATRIX_DBC_READER_HPP

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane::matrix {

/// One signal (SG_) of a frame.
struct dbc_signal {
  std::string name;               ///< the signal's name
  context at;                     ///< its line in the DBC file
  std::uint32_t start_bit = 0;    ///< the start bit as written (LSB-first numbering of the bits)
  std::uint32_t size = 0;         ///< bits
  bool little_endian = false;     ///< @1 (Intel); @0 is Motorola
  bool is_signed = false;         ///< '-'
  std::string factor = "1";       ///< the factor as written
  std::string offset = "0";       ///< the offset as written
  bool multiplexor = false;       ///< 'M': the multiplexor signal
  bool extended_multiplexing = false;  ///< 'm<n>M': a multiplexor that is itself multiplexed
  std::optional<std::uint32_t> mux_value;  ///< 'm<n>': shown when the multiplexor is n
  std::vector<std::string> receivers;      ///< the receiving nodes
};

/// One frame (BO_).
struct dbc_frame {
  std::uint64_t id = 0;            ///< the identifier as written (bit 31 marks an extended one)
  std::string name;                ///< the frame's name
  context at;                      ///< its line in the DBC file
  std::uint32_t dlc = 0;           ///< the data length in bytes
  std::vector<std::string> transmitters;  ///< the sender and the BO_TX_BU_ senders
  std::vector<dbc_signal> signals;        ///< in written order

  /// True for an extended (29-bit) identifier.
  bool extended() const { return (id & 0x80000000u) != 0; }
  /// The identifier without the extended mark.
  std::uint32_t can_id() const { return static_cast<std::uint32_t>(id & 0x1FFFFFFFu); }
};

/// One attribute definition (BA_DEF_).
struct dbc_attribute_definition {
  std::string object;                   ///< "", "BU_", "BO_", "SG_" or "EV_"
  std::string type;                     ///< INT, HEX, FLOAT, STRING or ENUM
  std::vector<std::string> enumerators; ///< the ENUM's values
};

/// A DBC file as read.
struct dbc_database {
  std::string file;                     ///< the file name
  std::vector<std::string> nodes;       ///< BU_
  std::vector<dbc_frame> frames;        ///< BO_ in written order
  /// Attribute definitions by name.
  std::map<std::string, dbc_attribute_definition> definitions;
  /// Attribute defaults (BA_DEF_DEF_) by name, as written (strings unquoted).
  std::map<std::string, std::string> defaults;
  /// Attribute values as written (strings unquoted): global, by node, by
  /// frame identifier, by frame identifier and signal name.
  std::map<std::string, std::string> global_attributes;
  std::map<std::string, std::map<std::string, std::string>> node_attributes;
  std::map<std::uint64_t, std::map<std::string, std::string>> frame_attributes;
  std::map<std::pair<std::uint64_t, std::string>, std::map<std::string, std::string>> signal_attributes;
  /// Signals with a value table (VAL_), float signals (SIG_VALTYPE_) and
  /// signals of extended multiplexing (SG_MUL_VAL_).
  std::set<std::pair<std::uint64_t, std::string>> value_tables, float_signals, extended_multiplexed;

  /// The frame with identifier `id`, or null.
  const dbc_frame* frame_with_id(std::uint64_t id) const;
  /// An attribute of a frame's signal, else of the frame, else nothing.
  std::optional<std::string> frame_attribute(std::uint64_t id, const std::string& name) const;
  std::optional<std::string> signal_attribute(std::uint64_t id, const std::string& signal,
                                              const std::string& name) const;
  /// An enumerator attribute's value as its enumerator: an index into the
  /// definition's list, or the text itself.
  std::string enumerator_of(const std::string& name, const std::string& value) const;
};

/// Reads DBC text. A syntax error is reported as "FILE:LINE: error: syntax
/// error in DBC file" at the line where the text stops making sense; a
/// frame identifier or a signal given twice, an attribute for a frame or
/// signal that does not exist, likewise at their line.
dbc_database read_dbc(const std::string& text, const std::string& file_name);

/// Reads the DBC file `path` ("cannot open file `%1%'" when it cannot be read).
dbc_database read_dbc_file(const std::string& path);

/// A number text of a DBC file as an unsigned integer: digits (or a number
/// with a fraction of zero); nothing for anything else.
std::optional<std::uint64_t> dbc_unsigned(const std::string& text);

}  // namespace vorlane::matrix

#endif
