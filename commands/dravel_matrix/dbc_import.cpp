// The IPDUs of one node of a DBC file and their OIL objects.
#include "commands/dravel_matrix/dbc_import.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "commands/dravel_matrix/dbc_attributes.hpp"
#include "program/program_modules.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/osek/oil_reserved_words.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::matrix {

namespace {

/// Reports what a configuration cannot hold: an error, or with
/// --skip-unsupported a warning ("skipped: ...") and the run goes on.
class problem_reporter {
public:
  explicit problem_reporter(bool skip) : skip_(skip) {}
  void frame(const dbc_frame& frame, const char* reason) const {
    report(frame.at, format_message("frame `%1%': %2%", frame.name, translate(reason)));
  }
  // Takes the reason already translated, unlike frame(), because some reasons are formatted with a
  // name or value first.
  void signal(const dbc_frame& frame, const dbc_signal& signal, const std::string& reason) const {
    report(signal.at, format_message("signal `%1%' of frame `%2%': %3%", signal.name, frame.name, reason));
  }

private:
  void report(const context& at, const std::string& message) const {
    // An error ends the run, so the warning below is reached with skip_ set. The `continue`
    // statements after the calls in ipdus_of_node therefore serve the skipping run.
    if (!skip_) reporter().error(at, message);
    reporter().warning(at, format_message("skipped: %1%", message));
  }
  bool skip_;
};

/// A number text of a DBC file as a double (0 for none).
double as_double(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

/// True when `word` is in the null-terminated list `words`.
bool listed(const char* const* words, const std::string& word) {
  for (; *words != nullptr; ++words)
    if (word == *words) return true;
  return false;
}

/// True for a name OIL accepts as an object name: an identifier that is no
/// OIL keyword (TRUE, CPU, UINT32, an object or reference type such as
/// IPDU) and none of the C names that dravel refuses in generated code (a
/// keyword such as `signed', a predefined macro or identifier).
bool is_oil_name(const std::string& name, const osek::oil_syntax::lexicon& words) {
  // The cast to unsigned char is needed because the <cctype> functions are undefined for negative
  // char values, which bytes above 0x7F can give.
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  if (!std::all_of(name.begin(), name.end(),
                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }))
    return false;
  // The lexicon carries the program's own object and reference types, so a name may be refused
  // because of a module the program contains.
  if (osek::oil_syntax::classify_identifier(name, words) != osek::oil_syntax::name) return false;
  return !listed(osek::c_keywords, name) && !listed(osek::c_predefined_macros, name) && name != "__cplusplus" &&
         name != "__func__" && name != "__VA_ARGS__";
}

/// The position of the most significant bit of a signal (the matrix's
/// numbering), or nothing when it lies outside the 64 data bits.
std::optional<std::uint32_t> position_of(const dbc_signal& signal) {
  // A size of 0 is refused here because the arithmetic below subtracts 1 from it.
  if (signal.start_bit >= frame_bits || signal.size == 0 || signal.size > frame_bits) return std::nullopt;
  if (!signal.little_endian) return position_of_dbc_bit(signal.start_bit);
  // An Intel signal within one byte: its least significant bit is the
  // start bit, counted from the byte's least significant bit.
  const std::uint32_t low = signal.start_bit % 8;
  // Example: start bit 8 and size 4 give 8 * 1 + 7 - (0 + 4 - 1) = 12, as positions count from the
  // most significant bit of each byte. A signal that crosses its byte makes the unsigned
  // subtraction wrap, so ipdus_of_node tests for crossing before it looks at the position.
  return 8 * (signal.start_bit / 8) + 7 - (low + signal.size - 1);
}

/// True for the multiplexor a configuration can hold: the whole first byte.
bool is_first_byte(const dbc_signal& signal) {
  // Both forms name the same eight bits: a big-endian start bit is the most significant bit (7 in
  // byte 0), a little-endian one the least significant (0).
  return signal.size == 8 && ((!signal.little_endian && signal.start_bit == 7) ||
                              (signal.little_endian && signal.start_bit == 0));
}

/// The transmission mode a send type names.
transmission_mode mode_of_send_type(const std::string& send_type, bool has_cycle_time) {
  // The tool's own names are matched exactly first, which keeps "CyclicAndOnChange" from being
  // taken for plain cyclic by the looser search below. The fifth name is left out, so
  // "NoMsgSendType" falls through to the cycle time test.
  for (unsigned i = 0; i < 4; ++i)
    if (send_type == send_type_names[i]) return static_cast<transmission_mode>(i);
  std::string lower;
  for (char c : send_type) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Names from other tools are matched by their parts. The combined test must precede the plain
  // cyclic one, or "cyclicAndSpontaneousX" would become periodic.
  if (lower.find("cyclic") != std::string::npos && lower.find("spontan") != std::string::npos)
    return transmission_mode::mixed;
  if (lower.find("cyclic") != std::string::npos) return transmission_mode::periodic;
  if (lower.find("spontan") != std::string::npos || lower.find("event") != std::string::npos)
    return transmission_mode::direct;
  // An empty or unknown send type is decided by the cycle time: periodic when the caller found one
  // that is not 0, else direct.
  return has_cycle_time ? transmission_mode::periodic : transmission_mode::direct;
}

/// A start value as written: an integer, negative or not.
struct written_integer {
  bool negative = false;
  std::uint64_t value = 0;  ///< the number; for a negative one its two's complement
};

/// The integer a start value text gives; nothing for a value that is no
/// integer.
std::optional<written_integer> integer_start_value(const std::string& text) {
  // Unsigned texts are taken first and as integers, since a double is exact for whole numbers only
  // up to 2^53.
  if (const std::optional<std::uint64_t> value = dbc_unsigned(text)) return written_integer{false, *value};
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // What is left must be a whole negative number that fits 64 bits, which keeps the cast below
  // defined. "-5" passes, "-2.5" fails the floor test, and an empty text reads as 0 and fails the
  // last one.
  if (end == nullptr || *end != '\0' || !std::isfinite(value) || std::floor(value) != value ||
      value < -9223372036854775808.0 || value >= 0)
    return std::nullopt;
  return written_integer{true, static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
}

/// True when `start` can be held in the signal's bits (at most 32 here):
/// 0 to 2^size - 1 for an unsigned signal, -2^(size-1) to 2^(size-1) - 1 for
/// a signed one, whose raw value is then the two's complement.
bool start_value_fits(const written_integer& start, const dbc_signal& signal) {
  // Carried signals have 1 to 32 bits, so the subtraction cannot wrap and the shifts stay below
  // 64. For a signed signal of 8 bits magnitude_bits is 7: 127 and -128 fit, 128 does not.
  const std::uint32_t magnitude_bits = signal.is_signed ? signal.size - 1 : signal.size;
  if (!start.negative) return start.value < (std::uint64_t{1} << magnitude_bits);
  if (!signal.is_signed) return false;
  const std::int64_t value = static_cast<std::int64_t>(start.value);
  return value >= -(std::int64_t{1} << magnitude_bits);
}

/// One IPDU being made: the frame, its signals and its place.
struct candidate {
  imported_ipdu result;
  // The sort key of the IPDU: its order attribute, or a larger number that follows the order of
  // discovery.
  std::uint64_t order_key = 0;
};

/// An attribute value of a group of signals: the signal form on the first
/// of them that has it, else the frame form.
std::optional<std::string> group_value(const dbc_database& db, const dbc_frame& frame,
                                       const std::vector<const dbc_signal*>& signals,
                                       const ipdu_attribute_definition& definition) {
  // The first signal with a value decides for the group; values on later signals are not compared
  // with it.
  for (const dbc_signal* signal : signals)
    if (std::optional<std::string> value = db.signal_attribute(frame.id, signal->name, definition.signal_name))
      return value;
  return db.frame_attribute(frame.id, definition.frame_name);
}

/// The attribute `which` of a group, as an unsigned number or an enumerator.
struct group_attributes {
  // The members are references, so the object must not outlive the frame, the database or the
  // signal list it was made from.
  const dbc_database& db;
  const dbc_frame& frame;
  const std::vector<const dbc_signal*>& signals;

  // Gives an enumerator's name rather than its index, so that callers compare names and do not
  // depend on the numbering of the file.
  std::optional<std::string> text(ipdu_attribute which) const {
    for (const ipdu_attribute_definition& definition : ipdu_attributes()) {
      if (definition.which != which) continue;
      std::optional<std::string> value = group_value(db, frame, signals, definition);
      if (value && definition.kind == attribute_kind::enumeration) {
        const std::string enumerator = db.enumerator_of(definition.frame_name, *value);
        // An unchanged value means the frame form's declaration did not translate it; the value
        // may come from a signal attribute, whose enumeration is declared under its own name.
        if (enumerator == *value) return db.enumerator_of(definition.signal_name, *value);
        return enumerator;
      }
      return value;
    }
    return std::nullopt;
  }
  std::optional<std::uint32_t> number(ipdu_attribute which) const {
    const std::optional<std::string> value = text(which);
    if (!value) return std::nullopt;
    const std::optional<std::uint64_t> n = dbc_unsigned(*value);
    if (!n) return std::nullopt;
    // Larger numbers are held at the 32-bit maximum; a plain cast would turn 4294967296 into 0.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(*n, 0xFFFFFFFFu));
  }
  std::optional<unsigned> rule(ipdu_attribute which) const {
    const std::optional<std::string> value = text(which);
    if (!value) return std::nullopt;
    // The result is an index into data_length_rule_names, which oil_fragment uses to write the
    // name again. An unknown name gives nothing, like a missing attribute.
    for (unsigned i = 0; i < 4; ++i)
      if (*value == data_length_rule_names[i]) return i;
    return std::nullopt;
  }
};

}  // namespace

// Works in three passes: it turns each frame into candidates, one per multiplexor value, sorts
// them by their order attribute, then checks the names and makes up the missing ones. With
// skip_unsupported a frame or signal that cannot be held is left out with a warning, while an
// unknown node or a bad name remains an error.
std::vector<imported_ipdu> ipdus_of_node(const dbc_database& db, const std::string& node, bool skip_unsupported) {
  if (std::find(db.nodes.begin(), db.nodes.end(), node) == db.nodes.end()) error("node `%1%' is not defined", node);
  const problem_reporter problems(skip_unsupported);
  std::vector<candidate> found;
  std::uint64_t sequence = 0;

  for (const dbc_frame& frame : db.frames) {
    const bool transmits = std::find(frame.transmitters.begin(), frame.transmitters.end(), node) !=
                           frame.transmitters.end();
    auto receives = [&](const dbc_signal& signal) {
      return std::find(signal.receivers.begin(), signal.receivers.end(), node) != signal.receivers.end();
    };
    const bool concerns_node = transmits || std::any_of(frame.signals.begin(), frame.signals.end(), receives);
    // This comes before the checks, so an unsupported frame that the node neither sends nor
    // receives causes no report.
    if (!concerns_node) continue;
    // The NM frames are configured through CANCOMMON, not as IPDUs.
    if (const std::optional<std::string> nm = db.frame_attribute(frame.id, dbc_names::nm_message))
      if (db.enumerator_of(dbc_names::nm_message, *nm) == "yes") continue;

    // What the whole frame must be.
    const dbc_signal* multiplexor = nullptr;
    // Multiplexing faults are collected in a flag and reported once per frame, after the
    // identifier and length checks have had their turn.
    bool multiplexing_ok = true;
    for (const dbc_signal& signal : frame.signals) {
      if (!signal.multiplexor) continue;
      // A second multiplexor, an extended one or one that is not exactly the first byte cannot be
      // expressed as a data ID.
      if (multiplexor != nullptr || signal.extended_multiplexing || !is_first_byte(signal)) multiplexing_ok = false;
      multiplexor = &signal;
    }
    // A second loop is needed because the multiplexor may stand after the signals that depend on
    // it. With a multiplexor, each other signal needs a value that fits its one byte; without one,
    // no signal may have a value.
    for (const dbc_signal& signal : frame.signals) {
      if (db.extended_multiplexed.count({frame.id, signal.name}) != 0) multiplexing_ok = false;
      if (multiplexor != nullptr && !signal.multiplexor && (!signal.mux_value || *signal.mux_value > 0xFF))
        multiplexing_ok = false;
      if (multiplexor == nullptr && signal.mux_value) multiplexing_ok = false;
    }
    if (frame.extended()) {
      problems.frame(frame, "an extended identifier cannot be configured");
      continue;
    }
    // Not marked extended, yet beyond the 11 bits of a standard identifier.
    if (frame.can_id() > 0x7FF) {
      problems.frame(frame, "an identifier above 0x7FF that is not marked extended cannot be configured");
      continue;
    }
    // Must come before the bit counts below, which multiply the length by 8 and compare with the
    // 64 data bits.
    if (frame.dlc > 8) {
      problems.frame(frame, "a frame of more than 8 bytes cannot be configured");
      continue;
    }
    // From here on each signal other than the multiplexor of a multiplexed frame has a mux_value,
    // which the grouping dereferences.
    if (!multiplexing_ok) {
      problems.frame(frame, "this multiplexing cannot be configured");
      continue;
    }
    if (frame.signals.empty()) {
      problems.frame(frame, "a frame without signals cannot be configured");
      continue;
    }

    // The IPDUs of the frame: one, or one per multiplexor value.
    std::map<std::uint32_t, std::vector<const dbc_signal*>> groups;
    // The multiplexor itself joins no group, as the data ID stands for it. Signals of a frame
    // without one share key 0. The map hands the groups out in ascending multiplexor value, and
    // none is empty.
    for (const dbc_signal& signal : frame.signals)
      if (!signal.multiplexor) groups[multiplexor != nullptr ? *signal.mux_value : 0].push_back(&signal);

    for (const auto& [mux, members] : groups) {
      const bool all_received = std::all_of(members.begin(), members.end(), [&](const dbc_signal* s) { return receives(*s); });
      const bool any_received = std::any_of(members.begin(), members.end(), [&](const dbc_signal* s) { return receives(*s); });
      // A node listed as transmitter that also receives every signal of the group counts as its
      // receiver; if it receives just some or none of them, the IPDU is sent.
      const bool sent = transmits && !all_received;
      // Passes over a multiplexor value of which the node receives nothing, although it receives
      // another IPDU of the same frame.
      if (!sent && !any_received) continue;

      candidate c;
      imported_ipdu& result = c.result;
      matrix_ipdu& ipdu = result.ipdu;
      result.frame = frame.name;
      result.at = frame.at;
      result.frame_dlc = frame.dlc;
      ipdu.sent = sent;
      ipdu.can_id = frame.can_id();
      ipdu.data_id_format = multiplexor != nullptr;
      // Without a multiplexor the data ID repeats the CAN identifier.
      ipdu.data_id = multiplexor != nullptr ? mux : ipdu.can_id;

      // The signals the IPDU carries.
      const std::uint32_t frame_end = std::min<std::uint32_t>(frame_bits, 8 * frame.dlc);
      std::vector<const dbc_signal*> carried;
      for (const dbc_signal* signal : members) {
        // A received IPDU holds just the signals this node receives; the others are dropped
        // without a report. A sent one holds the whole group.
        if (!sent && !receives(*signal)) continue;
        const std::optional<std::uint32_t> position = position_of(*signal);
        // The first test that applies gives the signal's one report, and a signal that passes them
        // all is carried. The order matters: `position` may be empty or wrapped until the crossing
        // and range tests have been passed.
        if (db.float_signals.count({frame.id, signal->name}) != 0) {
          problems.signal(frame, *signal, translate("a float signal cannot be configured"));
        } else if (as_double(signal->factor) != 1.0 || as_double(signal->offset) != 0.0) {
          problems.signal(frame, *signal, translate("a scaled signal cannot be configured"));
        } else if (db.value_tables.count({frame.id, signal->name}) != 0) {
          problems.signal(frame, *signal, translate("a signal with a value table cannot be configured"));
        } else if (signal->size > 32) {
          problems.signal(frame, *signal, translate("a signal of more than 32 bits cannot be configured"));
        } else if (signal->little_endian && signal->start_bit % 8 + signal->size > 8) {
          // Example: start bit 4 and size 8 give 4 + 8 = 12, beyond the 8 bits of the byte.
          problems.signal(frame, *signal, translate("a little-endian signal that crosses a byte cannot be configured"));
        } else if (!position || *position + signal->size > frame_end) {
          // Example: in a frame of 4 bytes frame_end is 32, so 8 bits at position 28 would end at
          // 36.
          problems.signal(frame, *signal, translate("the signal lies outside the frame"));
        } else if (ipdu.data_id_format && *position < 8) {
          // Positions 0 to 7 hold the multiplexor in this format.
          problems.signal(frame, *signal, format_message("the signal overlaps `%1%'", dbc_names::data_id_signal));
        } else {
          carried.push_back(signal);
        }
      }

      // Their values, in ascending position; a signal that overlaps the
      // one before it is one too many.
      std::vector<std::pair<std::uint32_t, const dbc_signal*>> placed;
      // Carried signals are known to have a position, so the dereference needs no test.
      for (const dbc_signal* signal : carried) placed.emplace_back(*position_of(*signal), signal);
      // The stable sort keeps file order at equal positions, so of two signals at one place the
      // first in the file stays.
      std::stable_sort(placed.begin(), placed.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      // `end` is the first bit a next signal may use, and `previous` names what lies before it for
      // the message.
      std::uint32_t end = ipdu.first_signal_bit();
      std::string previous = ipdu.data_id_format ? dbc_names::data_id_signal : "";
      for (const auto& [position, signal] : placed) {
        if (position < end) {
          problems.signal(frame, *signal, format_message("the signal overlaps `%1%'", previous));
          // Leaves `end` and `previous` at the last accepted signal. With signals at 0 (16 bits),
          // 8 (8 bits) and 16, the second is left out and the third still fits.
          continue;
        }
        matrix_signal s;
        s.name = signal->name;
        s.position = position;
        s.size = signal->size;
        s.message_at = signal->at;
        s.network_message_at = signal->at;
        // An empty name marks a NETWORKMESSAGE to be named in the last pass, once the given names
        // are known.
        s.network_message = db.signal_attribute(frame.id, signal->name, dbc_names::network_message).value_or("");
        std::optional<std::string> start = db.signal_attribute(frame.id, signal->name, dbc_names::start_value);
        // A default start value of the file counts as given, so it is also written as
        // INITIALVALUE.
        if (!start) {
          const auto fallback = db.defaults.find(dbc_names::start_value);
          if (fallback != db.defaults.end()) start = fallback->second;
        }
        if (start) {
          const std::optional<written_integer> value = integer_start_value(*start);
          if (!value) {
            problems.signal(frame, *signal, translate("a scaled signal cannot be configured"));
            continue;
          }
          // A value the signal cannot hold would lose its high bits.
          if (!start_value_fits(*value, *signal)) {
            problems.signal(frame, *signal, format_message("the start value `%1%' does not fit the signal", *start));
            continue;
          }
          // Keeps the raw bits of the signal: -1 in 8 bits becomes 255.
          s.initial_value = low_bits(value->value, signal->size);
        }
        // The three vectors grow together, after the last `continue`, so that index k means the
        // same signal in each; oil_fragment pairs them by index.
        result.initial_given.push_back(start.has_value());
        result.signal_at.push_back(signal->at);
        ipdu.signals.push_back(std::move(s));
        end = position + signal->size;
        previous = signal->name;
      }
      // Happens when skipping has removed each signal the IPDU would have had.
      if (ipdu.signals.empty()) {
        problems.frame(frame, "a frame without signals cannot be configured");
        continue;
      }

      // The IPDU's attributes.
      const group_attributes attributes{db, frame, carried};
      // The multiplexor value is added when the frame has several groups, to keep the names apart:
      // values 1 and 3 of frame F give F_1 and F_3. All groups count, also those the node does not
      // use.
      ipdu.name = attributes.text(ipdu_attribute::name)
                      .value_or(ipdu.data_id_format && groups.size() > 1 ? frame.name + "_" + std::to_string(mux)
                                                                         : frame.name);
      ipdu.size_in_bits = attributes.number(ipdu_attribute::size_in_bits).value_or(8 * frame.dlc);
      result.timeout = attributes.number(ipdu_attribute::timeout);
      if (sent) {
        // The optional fields of `result` remember whether the file gave a value, so that
        // oil_fragment writes nothing for a missing one.
        result.time_period = attributes.number(ipdu_attribute::cycle_time);
        result.time_offset = attributes.number(ipdu_attribute::start_delay);
        const std::optional<std::string> send_type = attributes.text(ipdu_attribute::send_type);
        // Needs time_period, read just above, for send types that do not settle the mode.
        ipdu.mode = mode_of_send_type(send_type.value_or(""), result.time_period.value_or(0) != 0);
        if (const std::optional<std::string> use = attributes.text(ipdu_attribute::use_snd_interval))
          result.use_snd_interval = *use == "TRUE";
      } else {
        result.first_timeout = attributes.number(ipdu_attribute::first_timeout);
        result.dlc_size_over = attributes.rule(ipdu_attribute::dlc_size_over);
        result.dlc_size_under = attributes.rule(ipdu_attribute::dlc_size_under);
      }
      // The plain fields of the matrix IPDU get the value or its default; a missing attribute is
      // thus no longer visible here, but still is in `result`.
      ipdu.timeout = result.timeout.value_or(0);
      ipdu.first_timeout = result.first_timeout.value_or(0);
      ipdu.time_period = result.time_period.value_or(0);
      ipdu.time_offset = result.time_offset.value_or(0);
      ipdu.use_snd_interval = result.use_snd_interval.value_or(false);
      ipdu.dlc_size_over = result.dlc_size_over.value_or(0);
      ipdu.dlc_size_under = result.dlc_size_under.value_or(2);
      const std::optional<std::uint32_t> order = attributes.number(ipdu_attribute::order);
      // A given order is below 2^32, so IPDUs with one come before those without, which keep the
      // order of the file. The third IPDU found, lacking an order, gets 2^40 + 2.
      c.order_key = order ? *order : (std::uint64_t{1} << 40) + sequence;
      ++sequence;
      found.push_back(std::move(c));
    }
  }
  // Stable, so that IPDUs with the same order stay as found.
  std::stable_sort(found.begin(), found.end(),
                   [](const candidate& a, const candidate& b) { return a.order_key < b.order_key; });

  // Names: OIL names, each used once; a NETWORKMESSAGE without a name of
  // its own is named after its signal.
  std::set<std::string> names;
  // The program's object and reference types are keywords, as in dravel.
  const osek::module_set& modules = program_modules();
  const osek::oil_syntax::lexicon words(modules.object_keywords(), modules.reference_keywords());
  // Calls error directly rather than problem_reporter, so --skip-unsupported does not soften a bad
  // or repeated name.
  auto take = [&](const std::string& name, const context& at) {
    if (!is_oil_name(name, words)) error(at, "`%1%' is no OIL name", name);
    if (!names.insert(name).second) error(at, "the name `%1%' is used twice", name);
  };
  std::vector<imported_ipdu> ipdus;
  for (candidate& c : found) {
    take(c.result.ipdu.name, c.result.at);
    for (const matrix_signal& s : c.result.ipdu.signals) {
      take(s.name, s.message_at);
      if (!s.network_message.empty()) take(s.network_message, s.message_at);
    }
    ipdus.push_back(std::move(c.result));
  }
  // A separate pass after all given names are in the set; otherwise a made-up name could take one
  // that a later signal gives.
  for (imported_ipdu& ipdu : ipdus) {
    for (matrix_signal& s : ipdu.ipdu.signals) {
      if (!s.network_message.empty()) continue;
      // With signal Speed the name is Speed_nm, or Speed_nm_ when that is already used.
      std::string name = s.name + "_nm";
      while (names.count(name) != 0) name += '_';
      names.insert(name);
      s.network_message = name;
    }
  }
  return ipdus;
}

// Writes each IPDU followed by a NETWORKMESSAGE and a MESSAGE for each of its signals. Attributes
// come from the optional fields of imported_ipdu, so a value the file did not give is left out
// instead of being written as a default.
std::string oil_fragment(const std::vector<imported_ipdu>& ipdus, const std::string& node, const std::string& source) {
  auto hex = [](std::uint32_t value) {
    std::string text = "0x";
    append_hex(text, value, 3, false);
    return text;
  };
  std::string out = "/*\n * The IPDU, NETWORKMESSAGE and MESSAGE objects of the frames that " + node +
                    " sends or\n * receives, imported from " + source +
                    " by dravel-matrix. Include this file in\n * the CPU section.\n";
  // IPDUs of one multiplexed frame share a CAN identifier, so it is listed once, at its first
  // appearance.
  std::vector<std::uint32_t> receive_ids;
  for (const imported_ipdu& i : ipdus)
    if (!i.ipdu.sent && std::find(receive_ids.begin(), receive_ids.end(), i.ipdu.can_id) == receive_ids.end())
      receive_ids.push_back(i.ipdu.can_id);
  // These lines go into the header comment as a hint for the driver's settings; they configure
  // nothing themselves.
  if (!receive_ids.empty()) {
    out += " *\n * The identifiers the CAN driver receives (CANDRV):\n";
    for (std::uint32_t id : receive_ids) out += " *     RCVCANID = " + hex(id) + ";\n";
  }
  out += " */\n";

  for (const imported_ipdu& i : ipdus) {
    const matrix_ipdu& ipdu = i.ipdu;
    out += "\n    IPDU " + ipdu.name + " {\n";
    out += "        SIZEINBITS = " + std::to_string(ipdu.size_in_bits) + ";\n";
    // Collects the nested lines first, because they belong inside the braces of SENT or RECEIVED.
    std::string property;
    if (i.timeout) property += "            TIMEOUT = " + std::to_string(*i.timeout) + ";\n";
    if (ipdu.sent) {
      const bool timed = ipdu.mode == transmission_mode::periodic || ipdu.mode == transmission_mode::mixed ||
                         ipdu.mode == transmission_mode::mixedext;
      // Testing against periodic is enough, as mode_of_send_type gives no mode beyond the four
      // real ones.
      const bool event = ipdu.mode != transmission_mode::periodic;
      std::string mode;
      if (timed && i.time_period) mode += "                TIMEPERIOD = " + std::to_string(*i.time_period) + ";\n";
      if (timed && i.time_offset) mode += "                TIMEOFFSET = " + std::to_string(*i.time_offset) + ";\n";
      if (event && i.use_snd_interval)
        mode += std::string("                USESNDINTERVAL = ") + (*i.use_snd_interval ? "TRUE" : "FALSE") + ";\n";
      property += std::string("            TRANSMISSIONMODE = ") + transmission_mode_name(ipdu.mode) + " {\n" + mode +
                  "            };\n";
      out += "        IPDUPROPERTY = SENT {\n" + property + "        };\n";
    } else {
      if (i.first_timeout) property += "            FIRSTTIMEOUT = " + std::to_string(*i.first_timeout) + ";\n";
      if (i.dlc_size_over)
        property += std::string("            DLCSIZEOVER = ") + data_length_rule_names[*i.dlc_size_over] + ";\n";
      if (i.dlc_size_under)
        property += std::string("            DLCSIZEUNDER = ") + data_length_rule_names[*i.dlc_size_under] + ";\n";
      out += "        IPDUPROPERTY = RECEIVED {\n" + property + "        };\n";
    }
    out += "        CANID = " + hex(ipdu.can_id) + ";\n";
    // DATAID is written in decimal, while CANID is in hexadecimal.
    if (ipdu.data_id_format)
      out += "        MESSAGEFORMAT = DATAID {\n            DATAID = " + std::to_string(ipdu.data_id) + ";\n        };\n";
    else
      out += "        MESSAGEFORMAT = CANID;\n";
    out += "    };\n";
    for (std::size_t k = 0; k < ipdu.signals.size(); ++k) {
      const matrix_signal& s = ipdu.signals[k];
      // The position is the signal's most significant bit in the matrix's numbering, not the start
      // bit of the DBC.
      out += "    NETWORKMESSAGE " + s.network_message + " {\n        BITPOSITION = " + std::to_string(s.position) +
             ";\n        IPDU = " + ipdu.name + ";\n    };\n";
      out += "    MESSAGE " + s.name + " {\n";
      out += std::string("        MESSAGEPROPERTY = ") + (ipdu.sent ? "SEND" : "RECEIVE") + ";\n";
      // A signal without a start value gets no INITIALVALUE, even though its initial_value field
      // exists.
      if (k < i.initial_given.size() && i.initial_given[k])
        out += "        INITIALVALUE = " + std::to_string(s.initial_value) + ";\n";
      out += "        MESSAGESIZE = " + std::to_string(s.size) + ";\n";
      out += "        NETWORKMESSAGE = " + s.network_message + ";\n    };\n";
    }
  }
  return out;
}

std::string import_text(const dbc_database& db, const std::string& node, bool skip_unsupported,
                        const std::string& source) {
  const std::vector<imported_ipdu> ipdus = ipdus_of_node(db, node, skip_unsupported);
  // The node is known to exist here, since ipdus_of_node ends in an error otherwise. An empty list
  // still gives a fragment, made of the header comment alone; it can also result from skipping.
  if (ipdus.empty()) warning("node `%1%' sends or receives no frame", node);
  return oil_fragment(ipdus, node, source);
}

}  // namespace vorlane::matrix
