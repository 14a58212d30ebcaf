// Reading a configuration as dravel does, up to the point where dravel
// would create its module files, and the adapter that turns the checked
// model into the CAN matrix.
//
// The reading follows dravel's run phase by phase: command line (with
// implementation.oil), template file, preprocessing, version look-ahead,
// main and module factories, parsing, model building with every check, and
// then, for every selected module in dravel's order, the composition of its
// files in memory, which makes the checks that fire while a module derives
// its records. The composed texts are dropped.
#include "commands/dravel_matrix/configuration.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

#include "modules/directnm_candrv/oil_candrv.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "modules/directnm_com/oil_networkmessage.hpp"
#include "modules/directnm_common/object_cast.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"
#include "modules/directnm_nm/oil_cannm.hpp"
#include "program/program_modules.hpp"
#include "vorlane/cmdline.hpp"
#include "vorlane/driver.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/parser.hpp"
#include "vorlane/preprocessor.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane::matrix {

loaded_configuration::loaded_configuration() = default;
loaded_configuration::~loaded_configuration() = default;
loaded_configuration::loaded_configuration(loaded_configuration&&) noexcept = default;
loaded_configuration& loaded_configuration::operator=(loaded_configuration&&) noexcept = default;

namespace {

using osek::directnm_common::object_cast;

/// The OIL version statement at the start of `source` (at most six tokens,
/// read before the factory with the command line exists, as dravel does, so
/// that the lexical warnings of these tokens appear as in dravel's run).
std::string look_ahead_version(const syntax::text& source) {
  namespace k = osek::oil_syntax;
  k::separator sep;
  sep.reset();
  std::vector<syntax::token> tokens;
  syntax::text::const_iterator it = source.begin();
  const syntax::text::const_iterator end = source.end();
  const bool shift_jis = preprocessor::shift_jis();
  preprocessor::set_shift_jis(false);
  while (tokens.size() < 6) {
    syntax::token t;
    if (!sep(it, end, t)) break;
    tokens.push_back(std::move(t));
  }
  preprocessor::set_shift_jis(shift_jis);
  if (tokens.size() >= 4 && tokens[0].kind == k::oil_version_keyword && tokens[1].kind == k::assign &&
      tokens[2].kind == k::string_literal)
    return tokens[2].value_;
  return std::string();
}

/// Composes the module's header and source in memory, as its generation
/// would (the second CANDRV object is refused there, as in dravel).
void derive_module_files(const std::string& name, osek::osek_sub_factory& module, const osek::oil_data& data) {
  if (name == "candrv") {
    if (const std::shared_ptr<osek::oil_cpu> cpu = data.cpu()) {
      bool seen = false;
      for (const std::shared_ptr<osek::oil_element>& child : cpu->children()) {
        if (object_cast<const osek::directnm_candrv::oil_candrv>(child.get()) == nullptr) continue;
        if (seen) error("too many %1% objects", "CANDRV");
        seen = true;
      }
    }
  }
  std::ostringstream discarded;
  if (const std::shared_ptr<osek::osek_kernel_id_base> header = module.make_def()) {
    header->collect(data);
    header->write(discarded);
  }
  if (const std::shared_ptr<osek::osek_kernel_cfg_base> source = module.make_table_cfg()) {
    source->collect(data);
    source->write(discarded);
  }
}

}  // namespace

std::optional<loaded_configuration> load_configuration(const std::vector<std::string>& args) {
  const osek::module_registry& modules = register_all_modules();
  std::vector<const char*> argv{"dravel"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const int argc = static_cast<int>(argv.size());

  option_array options;
  const std::optional<std::string> input = parse_command_line(argc, argv.data(), options, modules);
  if (!input) return std::nullopt;

  loaded_configuration loaded;
  loaded.run = std::make_shared<osek::run_context>();
  osek::run_context& run = *loaded.run;
  run.options_ = std::make_shared<option_array>(options);
  run.language_ = language();
  run.options_->option_values("-I", run.include_directories_);
  run.shift_jis_ = run.options_->has_option("-sjis");
  run.registry_ = &modules;
  for (const std::string& dir : run.include_directories_) preprocessor::add_include_directory(dir);
  preprocessor::set_shift_jis(run.shift_jis_);

  std::vector<std::string> template_lines;
  if (const std::optional<std::string> name = template_file_name(argc, argv.data()))
    template_lines = read_template_file(*name);

  syntax::text source;
  {
    preprocessor pp;
    if (!pp.open(*input)) error("cannot open file `%1%'", *input);
    source.append(pp.begin(), pp.end());
    pp.close();
  }
  const std::string version = look_ahead_version(source);

  loaded.factory = std::make_shared<osek::osek_dravel_factory>(run.options_, version, template_lines);
  run.factory_ = loaded.factory;
  osek::set_main_factory(loaded.factory);
  loaded.factory->set_command_line(command_line_description(argc, argv.data()));
  for (const auto& [name, create] : modules.factories_)
    if (create != nullptr) loaded.factory->register_module(name, create(loaded.factory));

  loaded.data = loaded.factory->create_data();
  {
    syntax::tree_storage storage;
    std::shared_ptr<parser> oil_parser = loaded.factory->create_parser();
    syntax::value tree;
    {
      syntax::token_sequence tokens;
      oil_parser->tokenize(source, tokens);
      { const syntax::text spent(std::move(source)); }
      const syntax::token_release releasing(tokens);
      if (!oil_parser->parse(tokens.begin(), tokens.end(), tree)) throw reporter::terminator();
    }
    loaded.data->set_root(loaded.data.get());
    loaded.data->set_run(loaded.run.get());
    loaded.data->attach(nullptr, tree);
  }

  for (const auto& [name, module] : loaded.factory->modules()) {
    std::string value;
    if (module && module->is_selected(value)) derive_module_files(name, *module, *loaded.data);
  }
  return loaded;
}

namespace {

using osek::directnm_candrv::oil_candrv;
using osek::directnm_com::oil_ipdu;
using osek::directnm_com::oil_message;
using osek::directnm_com::oil_networkmessage;
using osek::directnm_common::oil_cancommon;
using osek::directnm_nm::oil_cannm;

/// The eight bytes of a frame-image text "{ 0x03, 0xe8, ... }".
std::array<std::uint8_t, 8> bytes_of_image_text(const std::string& text) {
  std::array<std::uint8_t, 8> bytes{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    at = text.find("0x", at);
    if (at == std::string::npos) break;
    bytes[i] = static_cast<std::uint8_t>(std::stoul(text.substr(at + 2, 2), nullptr, 16));
    at += 2;
  }
  return bytes;
}

matrix_ipdu ipdu_of(const oil_ipdu& ipdu) {
  matrix_ipdu row;
  row.name = ipdu.name();
  row.at = ipdu.location();
  row.sent = ipdu.direction() == 0;
  row.number = ipdu.id();
  row.can_id = ipdu.can_id();
  row.data_id_format = ipdu.message_format() == 1;
  row.data_id = ipdu.data_id();
  row.size_in_bits = ipdu.size_in_bits();
  row.mode = ipdu.transmission_mode() < 4 ? static_cast<transmission_mode>(ipdu.transmission_mode())
                                          : transmission_mode::none;
  row.time_period = ipdu.time_period();
  row.time_offset = ipdu.time_offset();
  row.use_snd_interval = ipdu.use_snd_interval();
  row.timeout = ipdu.timeout();
  row.first_timeout = ipdu.first_timeout();
  row.dlc_size_over = ipdu.dlc_size_over();
  row.dlc_size_under = ipdu.dlc_size_under();

  // The fields in ascending bit position (equal positions keep CPU order),
  // each with the first MESSAGE that names its NETWORKMESSAGE.
  std::vector<const oil_networkmessage*> fields = ipdu.fields();
  std::stable_sort(fields.begin(), fields.end(), [](const oil_networkmessage* a, const oil_networkmessage* b) {
    return a->bit_position() < b->bit_position();
  });
  for (const oil_networkmessage* field : fields) {
    const oil_message* message = field->message();
    if (message == nullptr) continue;
    matrix_signal signal;
    signal.name = message->name();
    signal.network_message = field->name();
    signal.position = field->bit_position();
    signal.size = message->message_size();
    signal.initial_value = low_bits(message->initial_value(), signal.size);
    signal.message_at = message->location();
    signal.network_message_at = field->location();
    row.signals.push_back(std::move(signal));
  }
  // The image dravel writes into can_com_table.c.
  const auto block = std::static_pointer_cast<oil_ipdu::inib>(const_cast<oil_ipdu&>(ipdu).make_initial_block());
  row.image = bytes_of_image_text(block->image_);
  return row;
}

void fill_nm(const osek::oil_cpu& cpu, matrix_nm& nm) {
  const std::shared_ptr<oil_cancommon> common = osek::directnm_common::first_cancommon(cpu);
  if (!common) return;
  nm.present = true;
  nm.at = common->location();
  nm.window_mask = common->number_or_zero("WINDOWMASK");
  nm.shift = osek::directnm_common::window_shift(nm.window_mask);
  nm.base = nm.shift >= 32 ? 0 : common->number_or_zero("IDBASE") << nm.shift;
  nm.source_id = common->number_or_zero("SOURCEID");
  nm.own_id = nm.base + nm.source_id;
  for (const std::shared_ptr<osek::oil_element>& child : cpu.children()) {
    if (const auto* cannm = object_cast<const oil_cannm>(child.get())) {
      nm.dlc = cannm->dlc();
      break;
    }
  }
}

void fill_driver(const osek::oil_cpu& cpu, matrix_driver& driver) {
  std::shared_ptr<oil_candrv> candrv;
  for (const std::shared_ptr<osek::oil_element>& child : cpu.children())
    if ((candrv = object_cast<oil_candrv>(child))) break;
  if (!candrv) return;
  const auto block = std::static_pointer_cast<oil_candrv::inib>(candrv->make_initial_block());
  driver.present = true;
  driver.name = candrv->name();
  driver.at = candrv->location();
  driver.receive_ids = block->can_ids_;
  driver.polling = block->use_pol_rcv_ != "FALSE";
  driver.local_mask = block->local_mask_;
  // Slots 0 to 10 receive COM identifiers when polling, 11 to 13 send, 14
  // and 15 receive the NM window; identifiers without a slot go through the
  // COM ASU table.
  constexpr std::size_t com_slots = 11;
  std::size_t slot = 0;
  if (driver.polling)
    for (; slot < com_slots && slot < driver.receive_ids.size(); ++slot)
      driver.slots[slot] = {slot_use::com_receive, driver.receive_ids[slot]};
  for (; slot < com_slots; ++slot) driver.slots[slot] = {slot_use::unused, 0};
  driver.slots[11] = {slot_use::nm_send, 0};
  driver.slots[12] = {slot_use::com_send, 0};
  driver.slots[13] = {slot_use::reserve_send, 0};
  driver.slots[14] = {slot_use::nm_receive, block->nm_base_};
  driver.slots[15] = {slot_use::nm_receive, block->nm_base_};
  if (!(driver.polling && driver.receive_ids.size() <= com_slots))
    driver.asu_com.assign(driver.receive_ids.begin() + (driver.polling ? com_slots : 0), driver.receive_ids.end());
}

}  // namespace

can_matrix matrix_from_model(const loaded_configuration& configuration) {
  can_matrix matrix;
  const std::shared_ptr<osek::oil_cpu> cpu = configuration.data ? configuration.data->cpu() : nullptr;
  if (!cpu) return matrix;
  matrix.node = cpu->name();
  matrix.node_at = cpu->location();
  for (const std::shared_ptr<osek::oil_element>& child : cpu->children())
    if (const auto* ipdu = object_cast<const oil_ipdu>(child.get())) matrix.ipdus.push_back(ipdu_of(*ipdu));
  if (configuration.run->options().has_any_option({"-directnm_canmw", "-directnm_cannm"})) fill_nm(*cpu, matrix.nm);
  fill_driver(*cpu, matrix.driver);
  return matrix;
}

}  // namespace vorlane::matrix
