// The DBC reader: a Boost.Spirit X3 grammar of the DBC statements, run one
// statement at a time so that an error names the line where it happened.
//
// Statements that describe nothing a configuration uses (NS_, BS_, CM_,
// VAL_TABLE_, SIG_GROUP_, EV_, the relation attributes, ...) are parsed for
// their shape and dropped. The skipper takes white space and "//" comments.
#include "commands/dravel_matrix/dbc_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <boost/spirit/home/x3.hpp>

#include "vorlane/preprocessor_source.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::matrix {

namespace x3 = boost::spirit::x3;

// The comparison takes the whole written identifier, bit 31 included, so 0x123 and 0x80000123 are
// two different frames. The pointer leads into `frames` and is no longer valid once another frame
// is appended.
const dbc_frame* dbc_database::frame_with_id(std::uint64_t id) const {
  for (const dbc_frame& frame : frames)
    if (frame.id == id) return &frame;
  return nullptr;
}

// Gives only what a BA_ statement set on this frame. The default in `defaults` is not tried, so an
// empty result means "not given" and the caller decides what stands in for it.
std::optional<std::string> dbc_database::frame_attribute(std::uint64_t id, const std::string& name) const {
  const auto frame = frame_attributes.find(id);
  if (frame == frame_attributes.end()) return std::nullopt;
  const auto value = frame->second.find(name);
  if (value == frame->second.end()) return std::nullopt;
  return value->second;
}

// Looks only at the values set on the signal itself: neither the frame's value nor the attribute's
// default is tried here.
std::optional<std::string> dbc_database::signal_attribute(std::uint64_t id, const std::string& signal,
                                                          const std::string& name) const {
  const auto found = signal_attributes.find({id, signal});
  if (found == signal_attributes.end()) return std::nullopt;
  const auto value = found->second.find(name);
  if (value == found->second.end()) return std::nullopt;
  return value->second;
}

// With the enumerators "no" and "yes", the value "1" becomes "yes", while "yes" is not a number
// and comes back as it is. An index past the list, such as "5", and the value of an attribute that
// is not an ENUM also come back unchanged.
std::string dbc_database::enumerator_of(const std::string& name, const std::string& value) const {
  const auto definition = definitions.find(name);
  if (definition == definitions.end() || definition->second.type != "ENUM") return value;
  const std::optional<std::uint64_t> index = dbc_unsigned(value);
  if (index && *index < definition->second.enumerators.size()) return definition->second.enumerators[*index];
  return value;
}

std::optional<std::uint64_t> dbc_unsigned(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so longer digit strings are
    // refused before conversion, even those with leading zeros.
    if (text.size() > 20) return std::nullopt;
    // strtoull reports overflow only through errno and never clears it, so an old ERANGE would
    // make a good number look too large.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed and the value must be whole and in range: "8.0" gives 8 and
  // "1e3" gives 1000, but "2.5" and "-1" give nothing. The bound is 2^64 itself, since casting a
  // double that large to a 64-bit integer is undefined.
  if (end == nullptr || *end != '\0' || !std::isfinite(value) || value < 0 || value >= 18446744073709551616.0 ||
      std::floor(value) != value)
    return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

namespace {

using iterator = std::string::const_iterator;

/// What the statement being read has collected so far.
struct scratch {
  std::uint64_t number = 0;            ///< a frame identifier
  std::string object;                  ///< "BU_", "BO_", "SG_", "EV_" or ""
  // The meaning depends on the statement: for BO_ the frame and then its sender, for SG_ the
  // signal and then its receivers, for BA_DEF_ the type word. The completions index by these
  // positions, so adding a keep_name to a rule shifts them.
  std::vector<std::string> names;      ///< names in order
  std::vector<std::string> numbers;    ///< number texts in order
  // For the attribute statements texts[0] is the attribute's name; what follows is the value or
  // the enumerators.
  std::vector<std::string> texts;      ///< quoted texts in order
  // The DLC of a BO_; the start bit and then the size of an SG_.
  std::vector<std::uint64_t> integers; ///< unsigned integers in order
  char order = '0';                    ///< '0' Motorola, '1' Intel
  char sign = '+';                     ///< '+' unsigned, '-' signed
  bool multiplexor = false;            ///< 'M'
  bool extended = false;               ///< 'm<n>M'
  std::optional<std::uint32_t> mux;    ///< 'm<n>'
  iterator where;                      ///< where the statement's name lies
};

/// The reader's state while it runs.
struct reader_state {
  dbc_database& db;
  iterator begin;
  scratch s;
  dbc_frame* frame = nullptr;  ///< the frame that SG_ lines belong to
  iterator counted;            ///< position up to which lines are counted
  long line = 1;               ///< the line of `counted`

  /// The location of `at`.
  context at(iterator position) {
    // Lines are counted onward from the last position asked for, so a run through the file counts
    // each stretch once. Only a position before `counted` makes the count start again from the
    // beginning.
    if (position < counted) {
      counted = begin;
      line = 1;
    }
    line += std::count(counted, position, '\n');
    counted = position;
    return context(db.file, line);
  }
};

struct state_tag;

/// The state from an action's context.
template <class Context>
reader_state& state(const Context& ctx) {
  // read_dbc stores a std::reference_wrapper in the context; get() unwraps it, so the actions
  // change the one reader_state and not a copy.
  return x3::get<state_tag>(ctx).get();
}

// Actions that collect into the scratch record.
const auto keep_name = [](auto& ctx) {
  state(ctx).s.names.push_back(x3::_attr(ctx));
  // The first name replaces the statement's start as the place to report, which matters when a
  // statement is spread over several lines.
  if (state(ctx).s.names.size() == 1) state(ctx).s.where = x3::_where(ctx).begin();
};
const auto keep_number = [](auto& ctx) { state(ctx).s.numbers.push_back(x3::_attr(ctx)); };
const auto keep_text = [](auto& ctx) { state(ctx).s.texts.push_back(x3::_attr(ctx)); };
const auto keep_integer = [](auto& ctx) { state(ctx).s.integers.push_back(x3::_attr(ctx)); };
const auto keep_id = [](auto& ctx) { state(ctx).s.number = x3::_attr(ctx); };
const auto keep_order = [](auto& ctx) { state(ctx).s.order = x3::_attr(ctx); };
const auto keep_sign = [](auto& ctx) { state(ctx).s.sign = x3::_attr(ctx); };
const auto mark_multiplexor = [](auto& ctx) { state(ctx).s.multiplexor = true; };
const auto keep_mux = [](auto& ctx) { state(ctx).s.mux = static_cast<std::uint32_t>(x3::_attr(ctx)); };
const auto mark_extended = [](auto& ctx) { state(ctx).s.extended = true; };
template <const char* Object>
struct object_is {
  template <class Context>
  void operator()(const Context& ctx) const {
    state(ctx).s.object = Object;
  }
};
// These are named arrays because a string literal cannot be a template argument, whereas an array
// with static storage can.
constexpr char bu_text[] = "BU_", bo_text[] = "BO_", sg_text[] = "SG_", ev_text[] = "EV_";

/// A value of an attribute: the last text or number collected.
std::string value_of(const scratch& s) {
  // A value is either a quoted text or a number; whichever was collected
  // last belongs to the value (the attribute name is texts[0]).
  if (s.texts.size() > 1) return s.texts.back();
  if (!s.numbers.empty()) return s.numbers.back();
  // Not reached through BA_ or BA_DEF_DEF_, whose rules demand a value before their completion
  // runs.
  return std::string();
}

// The statements' completions.
const auto add_nodes = [](auto& ctx) {
  reader_state& r = state(ctx);
  // Each name is added before the next is checked, so a repetition within one BU_ list is found as
  // well as one across two lists.
  for (const std::string& name : r.s.names) {
    if (std::find(r.db.nodes.begin(), r.db.nodes.end(), name) != r.db.nodes.end())
      error(r.at(r.s.where), "`%1%' is defined twice", name);
    r.db.nodes.push_back(name);
  }
};

const auto add_frame = [](auto& ctx) {
  reader_state& r = state(ctx);
  dbc_frame frame;
  frame.id = r.s.number;
  frame.name = r.s.names.at(0);
  frame.at = r.at(r.s.where);
  // The value is capped before the cast, which would otherwise wrap: 4294967296 would turn into 0,
  // but becomes 4294967295. The start bit and size of a signal are treated alike.
  frame.dlc = static_cast<std::uint32_t>(std::min<std::uint64_t>(r.s.integers.at(0), 0xFFFFFFFFu));
  // Vector__XXX is the DBC placeholder for "no node", so such a frame starts with an empty list of
  // transmitters.
  if (r.s.names.at(1) != "Vector__XXX") frame.transmitters.push_back(r.s.names.at(1));
  if (r.db.frame_with_id(frame.id) != nullptr) error(frame.at, "`%1%' is defined twice", frame.name);
  r.db.frames.push_back(std::move(frame));
  // The push_back may have moved all frames, so the pointer is taken anew after it. Nothing else
  // appends to `frames`, which keeps it valid for the SG_ lines that follow.
  r.frame = &r.db.frames.back();
};

const auto add_signal = [](auto& ctx) {
  reader_state& r = state(ctx);
  const context at = r.at(r.s.where);
  // A signal has no frame identifier of its own and belongs to the latest BO_, so an SG_ before
  // the first BO_ has nowhere to go.
  if (r.frame == nullptr) error(at, "syntax error in DBC file");
  dbc_signal signal;
  signal.name = r.s.names.at(0);
  signal.at = at;
  signal.start_bit = static_cast<std::uint32_t>(std::min<std::uint64_t>(r.s.integers.at(0), 0xFFFFFFFFu));
  signal.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(r.s.integers.at(1), 0xFFFFFFFFu));
  signal.little_endian = r.s.order == '1';
  signal.is_signed = r.s.sign == '-';
  signal.factor = r.s.numbers.at(0);
  signal.offset = r.s.numbers.at(1);
  // "m3M" sets `extended` and the mux value 3 but not `multiplexor`, which only a plain "M" sets.
  // Such a signal is a multiplexor too, so both marks count here.
  signal.multiplexor = r.s.multiplexor || r.s.extended;
  signal.extended_multiplexing = r.s.extended;
  signal.mux_value = r.s.mux;
  // names[0] is the signal itself; the receivers start at index 1.
  for (std::size_t i = 1; i < r.s.names.size(); ++i)
    if (r.s.names[i] != "Vector__XXX") signal.receivers.push_back(r.s.names[i]);
  for (const dbc_signal& other : r.frame->signals)
    if (other.name == signal.name) error(at, "`%1%' is defined twice", signal.name);
  r.frame->signals.push_back(std::move(signal));
};

/// The frame `id` of the database, reported at `where` when there is none.
dbc_frame& frame_named_by(reader_state& r, std::uint64_t id, iterator where) {
  for (dbc_frame& frame : r.db.frames)
    if (frame.id == id) return frame;
  // There is no frame to return here, so this function relies on error() not coming back.
  error(r.at(where), "frame `%1%' is not defined", id);
}

/// The signal `name` of frame `id`, reported at `where` when there is none.
void require_signal(reader_state& r, std::uint64_t id, const std::string& name, iterator where) {
  const dbc_frame& frame = frame_named_by(r, id, where);
  for (const dbc_signal& signal : frame.signals)
    if (signal.name == name) return;
  error(r.at(where), "signal `%1%' of frame `%2%' is not defined", name, frame.name);
}

const auto add_transmitters = [](auto& ctx) {
  reader_state& r = state(ctx);
  dbc_frame& frame = frame_named_by(r, r.s.number, r.s.where);
  // A sender already known from the BO_ line is often listed again in BO_TX_BU_, so only new names
  // are appended.
  for (const std::string& name : r.s.names)
    if (std::find(frame.transmitters.begin(), frame.transmitters.end(), name) == frame.transmitters.end())
      frame.transmitters.push_back(name);
};

const auto add_definition = [](auto& ctx) {
  reader_state& r = state(ctx);
  dbc_attribute_definition definition;
  definition.object = r.s.object;
  definition.type = r.s.names.at(0);
  // Skips the attribute's name in texts[0]. For ENUM "no","yes" this leaves the two enumerators,
  // and for the other types an empty list. The grammar requires the name, so begin() + 1 is within
  // the vector.
  definition.enumerators.assign(r.s.texts.begin() + 1, r.s.texts.end());
  r.db.definitions[r.s.texts.at(0)] = std::move(definition);
};

const auto add_default = [](auto& ctx) {
  reader_state& r = state(ctx);
  r.db.defaults[r.s.texts.at(0)] = value_of(r.s);
};

const auto add_attribute = [](auto& ctx) {
  reader_state& r = state(ctx);
  const std::string& name = r.s.texts.at(0);
  const std::string value = value_of(r.s);
  // The target must already have been read: the node, frame or signal is looked up before the
  // value is stored, so a BA_ ahead of its BO_ or SG_ is an error. A second value for the same
  // target replaces the first. A value for an EV_ target matches no branch and is dropped.
  if (r.s.object == "BU_") {
    const std::string& node = r.s.names.at(0);
    if (std::find(r.db.nodes.begin(), r.db.nodes.end(), node) == r.db.nodes.end())
      error(r.at(r.s.where), "node `%1%' is not defined", node);
    r.db.node_attributes[node][name] = value;
  } else if (r.s.object == "BO_") {
    frame_named_by(r, r.s.number, r.s.where);
    r.db.frame_attributes[r.s.number][name] = value;
  } else if (r.s.object == "SG_") {
    require_signal(r, r.s.number, r.s.names.at(0), r.s.where);
    r.db.signal_attributes[{r.s.number, r.s.names.at(0)}][name] = value;
  } else if (r.s.object.empty()) {
    r.db.global_attributes[name] = value;
  }
};

const auto add_value_table = [](auto& ctx) {
  reader_state& r = state(ctx);
  // Only the form with a frame identifier and a signal sets "SG_". The form that names just an
  // environment variable leaves the object empty and is not recorded.
  if (r.s.object == "SG_") r.db.value_tables.insert({r.s.number, r.s.names.at(0)});
};

const auto add_float = [](auto& ctx) {
  reader_state& r = state(ctx);
  // The number after the signal is its value type; 0 does not denote a float, so the signal is
  // left unmarked.
  if (!r.s.integers.empty() && r.s.integers.back() != 0) r.db.float_signals.insert({r.s.number, r.s.names.at(0)});
};

const auto add_extended = [](auto& ctx) {
  reader_state& r = state(ctx);
  // Only the fact is kept: the grammar parses the multiplexor's name and the value ranges without
  // collecting them.
  r.db.extended_multiplexed.insert({r.s.number, r.s.names.at(0)});
};

// ---- the grammar ----

const auto ident_char = x3::alnum | x3::char_('_');
/// A keyword: the word not followed by a further name character.
auto kw(const char* word) { return x3::lexeme[x3::lit(word) >> !ident_char]; }

// The longer words must stand before their own prefixes. An alternative that has matched is not
// tried again, so with "BA_" ahead of "BA_DEF_" the input "BA_DEF_" would match "BA_", fail on the
// following letter and not count as a keyword.
const auto statement_keyword = x3::lexeme[
    (x3::lit("VERSION") | "NS_DESC_" | "NS_" | "BS_" | "BU_SG_REL_" | "BU_EV_REL_" | "BU_BO_REL_" | "BU_" |
     "BO_TX_BU_" | "BO_" | "SG_MUL_VAL_" | "SGTYPE_VAL_" | "SGTYPE_" | "SG_" | "CM_" | "BA_DEF_DEF_REL_" |
     "BA_DEF_DEF_" | "BA_DEF_SGTYPE_" | "BA_DEF_REL_" | "BA_DEF_" | "BA_SGTYPE_" | "BA_REL_" | "BA_" |
     "VAL_TABLE_" | "VAL_" | "SIG_VALTYPE_" | "SIGTYPE_VALTYPE_" | "SIG_GROUP_" | "SIG_TYPE_REF_" | "EV_DATA_" |
     "EV_" | "ENVVAR_DATA_" | "CAT_DEF_" | "CAT_" | "FILTER") >> !ident_char];

const x3::rule<class name_rule, std::string> name = "name";
const auto name_def = x3::lexeme[(x3::alpha | x3::char_('_')) >> *ident_char];
/// A name in a list that the next statement may follow.
const auto listed_name = !statement_keyword >> name;

const x3::rule<class text_rule, std::string> text = "text";
// A backslash is dropped and the character after it taken as it is, so \" puts a quote into the
// text instead of ending it. Being a lexeme, the text also keeps its blanks and any "//".
const auto text_def = x3::lexeme['"' >> *((x3::lit('\\') >> x3::char_) | ~x3::char_('"')) >> '"'];

const x3::rule<class number_rule, std::string> number = "number";
const auto number_def = x3::raw[x3::lexeme[x3::double_]];

BOOST_SPIRIT_DEFINE(name, text, number)

const auto id = x3::ulong_long;
const auto value = text[keep_text] | number[keep_number];

const auto version = kw("VERSION") > text;
// The words listed here are statement keywords themselves, so keywords cannot end the list. It
// ends at a name followed by a colon, such as the "BS_:" that comes next.
const auto ns = kw("NS_") > ':' > *(name - (name >> ':'));
const auto bs = kw("BS_") > ':' > -(x3::ulong_long > ':' > x3::ulong_long > ',' > x3::ulong_long);
// Line ends are skipped like blanks, so nothing but the next statement's keyword ends the list of
// nodes; listed_name stops there.
const auto bu = (kw("BU_") > ':' > *listed_name[keep_name])[add_nodes];
const auto val_table = kw("VAL_TABLE_") > name > *(number >> text) > ';';
// The action on the whole sequence runs after every part has matched, so add_frame finds both
// names and the DLC in place. The same holds for the other completions.
const auto bo = (kw("BO_") > id[keep_id] > name[keep_name] > ':' > x3::ulong_long[keep_integer] >
                 name[keep_name])[add_frame];
// "M" marks the multiplexor, "m3" a signal shown for the value 3, and "m3M" both at once. The
// lexeme keeps the letter and the number together, without blanks between them.
const auto mux = x3::lexeme[x3::lit('M') >> !ident_char][mark_multiplexor] |
                 x3::lexeme[x3::lit('m') >> x3::uint_[keep_mux] >> -x3::lit('M')[mark_extended] >> !ident_char];
// The separator between receivers is optional, so both "A,B" and "A B" are read, and at least one
// name is needed. The limits in brackets and the unit are checked for shape but not collected;
// collecting the limits would put further entries after factor and offset in `numbers`.
const auto sg = (kw("SG_") > name[keep_name] > -mux > ':' > x3::ulong_long[keep_integer] > '|' >
                 x3::ulong_long[keep_integer] > '@' > x3::char_("01")[keep_order] > x3::char_("+-")[keep_sign] > '(' >
                 number[keep_number] > ',' > number[keep_number] > ')' > '[' > number > '|' > number > ']' > text >
                 (listed_name[keep_name] % -x3::lit(',')))[add_signal];
const auto bo_tx_bu = (kw("BO_TX_BU_") > id[keep_id] > ':' > (name[keep_name] % ',') > ';')[add_transmitters];
const auto object_target = (kw("BU_")[object_is<bu_text>()] > name[keep_name]) |
                           (kw("BO_")[object_is<bo_text>()] > id[keep_id]) |
                           (kw("SG_")[object_is<sg_text>()] > id[keep_id] > name[keep_name]) |
                           (kw("EV_")[object_is<ev_text>()] > name[keep_name]);
const auto cm = kw("CM_") > -object_target > text > ';';
/// The text a parser matched, as a name.
template <class Parser>
auto word_of(const Parser& parser) {
  return x3::rule<class word_rule, std::string>() = x3::raw[parser];
}
// The type word lands in names[0]. The limits of INT, HEX and FLOAT are parsed and dropped.
const auto definition_type = (word_of(kw("INT") | kw("HEX") | kw("FLOAT"))[keep_name] > number > number) |
                             word_of(kw("STRING"))[keep_name] |
                             (word_of(kw("ENUM"))[keep_name] > -(text[keep_text] % ','));
const auto ba_def = (kw("BA_DEF_") >
                     -(kw("BU_")[object_is<bu_text>()] | kw("BO_")[object_is<bo_text>()] |
                       kw("SG_")[object_is<sg_text>()] | kw("EV_")[object_is<ev_text>()]) >
                     text[keep_text] > definition_type > ';')[add_definition];
const auto ba_def_def = (kw("BA_DEF_DEF_") > text[keep_text] > value > ';')[add_default];
// A target is tried first; without a target keyword the value follows the attribute's name
// directly and the attribute is a global one.
const auto ba = (kw("BA_") > text[keep_text] > ((object_target > value) | value) > ';')[add_attribute];
const auto val = (kw("VAL_") > ((id[keep_id] >> name[keep_name])[object_is<sg_text>()] | name) >
                  *(number >> text) > ';')[add_value_table];
const auto sig_valtype =
    (kw("SIG_VALTYPE_") > id[keep_id] > name[keep_name] > -x3::lit(':') > x3::ulong_long[keep_integer] > ';')[add_float];
const auto sg_mul_val = (kw("SG_MUL_VAL_") > id[keep_id] > name[keep_name] > name >
                         ((x3::ulong_long >> '-' >> x3::ulong_long) % ',') > ';')[add_extended];
// Quoted text is tried before single characters, so a semicolon inside quotes does not end the
// statement.
const auto other = (kw("SIG_GROUP_") | kw("EV_DATA_") | kw("EV_") | kw("ENVVAR_DATA_") | kw("SGTYPE_VAL_") |
                    kw("SGTYPE_") | kw("BA_DEF_SGTYPE_") | kw("BA_SGTYPE_") | kw("SIG_TYPE_REF_") |
                    kw("BA_DEF_DEF_REL_") | kw("BA_DEF_REL_") | kw("BA_REL_") | kw("BU_SG_REL_") | kw("BU_EV_REL_") |
                    kw("BU_BO_REL_") | kw("CAT_DEF_") | kw("CAT_") | kw("FILTER") | kw("SIGTYPE_VALTYPE_")) >
                   *(text | (x3::char_ - ';')) > ';';

// The order of the alternatives is free, because kw() refuses a word that goes on: "BO_" does not
// match the start of "BO_TX_BU_". Once its keyword has matched, a statement is committed, since
// the `>` after it throws instead of trying the next alternative.
const auto statement = version | ns | bs | bu | val_table | bo_tx_bu | bo | sg | cm | ba_def_def | ba_def | ba |
                       val | sig_valtype | sg_mul_val | other;

const auto skipper = x3::space | (x3::lit("//") >> *(x3::char_ - x3::eol));

}  // namespace

dbc_database read_dbc(const std::string& input, const std::string& file_name) {
  dbc_database db;
  db.file = file_name;
  reader_state r{db, input.begin(), {}, nullptr, input.begin(), 1};
  const auto grammar = x3::with<state_tag>(std::ref(r))[statement];
  iterator it = input.begin();
  const iterator end = input.end();
  for (;;) {
    // Skips blanks and comments first, so that trailing ones end the loop cleanly and `start` lies
    // on the statement's first character, which gives errors the right line.
    x3::phrase_parse(it, end, x3::eps, skipper);
    if (it == end) break;
    const iterator start = it;
    // Every statement starts with an empty record; names or texts left from the previous one would
    // shift the indices that the completions use.
    r.s = scratch();
    r.s.where = start;
    bool parsed = false;
    try {
      parsed = x3::phrase_parse(it, end, grammar, skipper);
    } catch (const x3::expectation_failure<iterator>& failure) {
      error(r.at(failure.where()), "syntax error in DBC file");
    }
    // No alternative matched, so the word here is no known keyword. The test for progress guards
    // against a statement that consumes nothing, which would repeat this loop forever.
    if (!parsed || it == start) error(r.at(start), "syntax error in DBC file");
  }
  return db;
}

dbc_database read_dbc_file(const std::string& path) {
  // Read as dravel reads its input: a directory cannot be opened, and a
  // line or a file beyond the limits (a device such as /dev/zero) ends the
  // run at the line where the limit is passed, in little memory.
  std::size_t budget = preprocessor_source::max_input_bytes;
  const std::shared_ptr<preprocessor_source> source = preprocessor_source::open(path, &budget);
  if (!source) error("cannot open file `%1%'", path);
  std::string text;
  // The hint is capped by the budget, so a huge reported size cannot cause a huge allocation.
  text.reserve(std::min(source->size_hint(), budget));
  long lines = 0;
  const char* data = nullptr;
  std::size_t size = 0;
  while (source->next_line(data, size)) {
    text.append(data, size);
    ++lines;
  }
  // next_line ends the loop in the same way for the end of the file and for a failure, so the
  // causes are told apart afterwards. `lines` counts the lines already delivered; the one that
  // failed is the next.
  if (source->failed()) error(context(path, lines + 1), "I/O error");
  if (source->line_too_long())
    fatal(context(path, lines + 1), "line is longer than %1% bytes", preprocessor_source::max_line_bytes);
  if (source->over_budget())
    fatal(context(path, lines + 1), "input is larger than %1% bytes", preprocessor_source::max_input_bytes);
  return read_dbc(text, path);
}

}  // namespace vorlane::matrix
