// The module factories of the CAN driver, common, NM, COM and COM API
// modules: their builders, reference parameters, selection, file names and
// numbering checkers, and how the main factory merges them.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <typeinfo>

#include "modules/directnm_candrv/candrv_registration.hpp"
#include "modules/directnm_candrv/oil_candrv.hpp"
#include "modules/directnm_com/cancom_registration.hpp"
#include "modules/directnm_com/oil_cancom.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "modules/directnm_com/oil_networkmessage.hpp"
#include "modules/directnm_common/cancommon_registration.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"
#include "modules/directnm_nm/cannm_registration.hpp"
#include "modules/directnm_nm/oil_cannm.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "program/program_modules.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;
namespace drv = vorlane::osek::directnm_candrv;
namespace cmn = vorlane::osek::directnm_common;
namespace nm = vorlane::osek::directnm_nm;
namespace com = vorlane::osek::directnm_com;

/// One class a module creates for a keyword.
struct keyword_class {
  const char* keyword;
  // Storing a reference is sound because the object typeid yields lives until the program ends. It
  // also means the struct can be copied but not assigned.
  const std::type_info& type;
};

/// What one module factory contributes.
struct module_row {
  // The name doubles as the key under which the module is looked up in the registry, so it has to
  // match the registered one exactly.
  const char* name;
  creator create;
  std::vector<keyword_class> specs;       ///< spec builders in order
  std::vector<keyword_class> ref_defs;    ///< reference-definition builders in order
  std::vector<keyword_class> objects;     ///< object builders in order
  std::vector<keyword_class> references;  ///< create_ref_param results
  // Any one of these options is enough to select the module. Options from all_module_options that
  // are absent here are expected not to select it.
  std::vector<const char*> selecting;     ///< options that select the module
  const char* id_file;                    ///< header name (empty for none)
  const char* cfg_file;                   ///< source name (empty for none)
};

// Used for both the can_com and the can_api row: each of the two factories makes the references of
// all four COM types, even though their spec and object builders are split between them.
const std::vector<keyword_class> com_references = {
    {"CANCOM_TYPE", typeid(com::oil_cancom::ref)},
    {"IPDU_TYPE", typeid(com::oil_ipdu::ref)},
    {"MESSAGE_TYPE", typeid(com::oil_message::ref)},
    {"NETWORKMESSAGE_TYPE", typeid(com::oil_networkmessage::ref)}};

const std::vector<module_row>& modules() {
  // Built at the first call, which comes from a running test, so com_references above has been
  // constructed by the time the rows copy it.
  static const std::vector<module_row> rows = {
      {"candrv", drv::create_candrv_factory,
       {{"CANDRV", typeid(drv::oil_candrv::spec)}},
       {{"CANDRV_TYPE", typeid(drv::oil_candrv::def)}},
       {{"CANDRV", typeid(drv::oil_candrv)}},
       {{"CANDRV_TYPE", typeid(drv::oil_candrv::ref)}},
       {"-directnm_canmw", "-directnm_candrv"},
       "can_drv_def.h",
       "can_drv_table.c"},
      {"can_common", cmn::create_cancommon_factory,
       {{"CANCOMMON", typeid(cmn::oil_cancommon::spec)}},
       {{"CANCOMMON_TYPE", typeid(cmn::oil_cancommon::def)}},
       {{"CANCOMMON", typeid(cmn::oil_cancommon)}},
       {{"CANCOMMON_TYPE", typeid(cmn::oil_cancommon::ref)}},
       {"-directnm_canmw", "-directnm_cancom", "-directnm_cannm", "-directnm_candrv"},
       "",
       ""},
      {"can_nm", nm::create_cannm_factory,
       {{"CANNM", typeid(nm::oil_cannm::spec)}},
       {{"CANNM_TYPE", typeid(nm::oil_cannm::def)}},
       {{"CANNM", typeid(nm::oil_cannm)}},
       {{"CANNM_TYPE", typeid(nm::oil_cannm::ref)}},
       {"-directnm_canmw", "-directnm_cannm"},
       "can_nm_def.h",
       ""},
      {"can_com", com::create_can_com_factory,
       {{"CANCOM", typeid(com::oil_cancom::spec)}},
       {{"CANCOM_TYPE", typeid(com::oil_cancom::def)}},
       {{"CANCOM", typeid(com::oil_cancom)}},
       com_references,
       {"-directnm_canmw", "-directnm_cancom"},
       "can_com_def.h",
       "can_com_table.c"},
      {"can_api", com::create_can_com_api_factory,
       {{"MESSAGE", typeid(com::oil_message::spec)},
        {"IPDU", typeid(com::oil_ipdu::spec)},
        {"NETWORKMESSAGE", typeid(com::oil_networkmessage::spec)}},
       {{"MESSAGE_TYPE", typeid(com::oil_message::def)},
        {"IPDU_TYPE", typeid(com::oil_ipdu::def)},
        {"NETWORKMESSAGE_TYPE", typeid(com::oil_networkmessage::def)}},
       {{"MESSAGE", typeid(com::oil_message)},
        {"IPDU", typeid(com::oil_ipdu)},
        {"NETWORKMESSAGE", typeid(com::oil_networkmessage)}},
       com_references,
       {"-directnm_canmw", "-directnm_cancom"},
       "can_com_api.h",
       "can_com_api.c"},
  };
  return rows;
}

const char* const all_module_options[] = {"-directnm_canmw", "-directnm_cancom", "-directnm_cannm",
                                          "-directnm_candrv"};

// Besides the keywords and type names of the modules, the list holds a lower-case candrv and
// UINT32, which no builder or reference function may answer. The first of them shows that keywords
// are matched with their case.
const char* const all_keywords[] = {"CANDRV", "CANCOMMON", "CANNM", "CANCOM", "IPDU", "MESSAGE", "NETWORKMESSAGE",
                                    "CANDRV_TYPE", "CANCOMMON_TYPE", "CANNM_TYPE", "CANCOM_TYPE", "IPDU_TYPE",
                                    "MESSAGE_TYPE", "NETWORKMESSAGE_TYPE", "candrv", "UINT32"};

/// A one-token clause.
syntax::tree_array clause_of(const char* keyword) {
  syntax::token t;
  t.value_ = keyword;
  t.location = context("m.oil", 7);
  return syntax::tree_array{syntax::value(t)};
}

/// Checks a builder list against the expected keywords and classes: each
/// builder answers its own keyword only, with an element of its class
/// located at the keyword.
void expect_builders(const builder_list& list, const std::vector<keyword_class>& expected, const char* what) {
  // The lengths must agree before the loop indexes both lists with i. A failed ASSERT leaves just
  // this helper, so the calling test goes on with its other lists.
  ASSERT_EQ(list.size(), expected.size()) << what;
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (const char* keyword : all_keywords) {
      std::shared_ptr<oil_element> e = list[i](clause_of(keyword));
      // A builder answers a foreign keyword with null. That lets a caller try the builders one
      // after another until one returns an element.
      if (std::string(keyword) != expected[i].keyword) {
        EXPECT_EQ(e, nullptr) << what << " " << i << " answers " << keyword;
        continue;
      }
      ASSERT_NE(e, nullptr) << what << " " << keyword;
      // typeid on a reference to a polymorphic object gives the class it was made as, not
      // oil_element, so a builder that makes a related class is caught.
      const oil_element& made = *e;
      EXPECT_EQ(typeid(made), expected[i].type) << what << " " << keyword;
      EXPECT_EQ(e->location().line_, 7);
    }
  }
}

/// The root that objects built by hand belong to (the fixture's), so that
/// checkers reading the run's options find it.
oil_root* hand_made_root = nullptr;

// Holds the run context and the root that hand-made elements need. A test calls install first;
// without it root_ has no run and hand_made_root is null.
class module_factory_test : public ::testing::Test {
protected:
  void SetUp() override {
    // Runs before each test, so within one process the registration is repeated and has to bear
    // that.
    register_all_modules();
    reset_reporter_for_tests();
  }
  void TearDown() override {
    reset_reporter_for_tests();
    // The pointer refers to root_, a member of the fixture that is destroyed after each test, so
    // it must not outlive it.
    hand_made_root = nullptr;
  }

  /// A main factory with the given option words (each without value), and
  /// a run context with them that root_ hands to the elements under it.
  std::shared_ptr<osek_dravel_factory> install(const std::vector<std::pair<std::string, std::string>>& options) {
    // The same option array goes to the main factory and to the run context. Code that asks the
    // factory and code that asks its root's run therefore see the same options.
    auto values = std::make_shared<option_array>();
    for (const auto& o : options) values->add(o.first, o.second);
    auto main = std::make_shared<osek_dravel_factory>(values, "2.5", std::vector<std::string>());
    run_.options_ = values;
    run_.factory_ = main;
    // root_ keeps the address of run_, so later calls of install change what elements already
    // placed under root_ see.
    root_.set_run(&run_);
    hand_made_root = &root_;
    return main;
  }
  /// A reference parameter of `f` for `keyword`, placed under root_.
  std::shared_ptr<oil_cpu::ref_param> reference(osek_sub_factory& f, const char* keyword) {
    std::shared_ptr<oil_cpu::ref_param> p = f.create_ref_param(keyword);
    p->set_root(&root_);
    return p;
  }
  // Declared before root_ and therefore destroyed after it, so the pointer root_ holds stays valid
  // for as long as root_ exists.
  run_context run_;  ///< the run the elements belong to
  oil_data root_;    ///< the root that hands run_ down
};

TEST_F(module_factory_test, RegistryCreatesEachModuleFactory) {
  auto main = install({});
  for (const module_row& row : modules()) {
    // The lookup with at() on the next line throws for a missing name, so the presence is asserted
    // first.
    ASSERT_EQ(registry().factories_.count(row.name), 1u) << row.name;
    EXPECT_EQ(registry().factories_.at(row.name), row.create) << row.name;
    std::shared_ptr<osek_sub_factory> f = row.create(main);
    ASSERT_NE(f, nullptr);
    // Each sub-factory keeps the main factory it was created with; the options and the output path
    // are reached through it.
    EXPECT_EQ(f->main(), main);
  }
}

TEST_F(module_factory_test, BuildersAndReferenceParameters) {
  auto main = install({});
  for (const module_row& row : modules()) {
    SCOPED_TRACE(row.name);
    std::shared_ptr<osek_sub_factory> f = row.create(main);
    // The order within each list counts, not just the content, since the expected classes are
    // compared by index. The can_api row is the one with several entries.
    expect_builders(f->spec_builders(), row.specs, "spec");
    expect_builders(f->ref_def_builders(), row.ref_defs, "ref_def");
    expect_builders(f->object_builders(), row.objects, "object");
    EXPECT_TRUE(f->attr_def_builders().empty());
    // Both factories are alive while the addresses are compared, so equal addresses mean one list
    // shared by all factories of the module, not a copy in each.
    EXPECT_EQ(&f->spec_builders(), &row.create(main)->spec_builders()) << "lists are built once";
    for (const char* keyword : all_keywords) {
      std::shared_ptr<oil_cpu::ref_param> p = f->create_ref_param(keyword);
      const keyword_class* expected = nullptr;
      // Looks up whether this module is expected to answer the keyword. If none matches, expected
      // stays null and the reference must be null too, which also covers keywords of the other
      // modules.
      for (const keyword_class& k : row.references) {
        if (std::string(k.keyword) == keyword) expected = &k;
      }
      if (expected == nullptr) {
        EXPECT_EQ(p, nullptr) << keyword;
      } else {
        ASSERT_NE(p, nullptr) << keyword;
        // The reference keeps typeid from being applied to an expression with an overloaded
        // operator, and it yields the actual class of the parameter.
        const auto& made = *p;
        EXPECT_EQ(typeid(made), expected->type) << keyword;
      }
    }
    // These modules supply no kernel files, so both functions return null whatever names they are
    // given.
    EXPECT_EQ(f->create_kernel_id("x.h"), nullptr);
    EXPECT_EQ(f->create_kernel_cfg("x.c", "x.h"), nullptr);
  }
}

// Each option is installed alone, so a module selected by several options is seen to need just one
// of them. For example, -directnm_candrv selects candrv and can_common but none of the other
// three.
TEST_F(module_factory_test, SelectionAndMustResolveFollowTheOptions) {
  for (const module_row& row : modules()) {
    SCOPED_TRACE(row.name);
    for (const char* option : all_module_options) {
      const bool expected =
          std::find_if(row.selecting.begin(), row.selecting.end(),
                       [&](const char* o) { return std::string(o) == option; }) != row.selecting.end();
      auto main = install({{option, ""}});
      std::shared_ptr<osek_sub_factory> f = row.create(main);
      // A start value that no option has shows whether is_selected wrote to its argument. On
      // selection it stores the option's value, which is empty here; otherwise it leaves the
      // string as it was.
      std::string value = "unchanged";
      EXPECT_EQ(f->is_selected(value), expected) << option;
      EXPECT_EQ(value, expected ? "" : "unchanged") << option;
      for (const keyword_class& k : row.references) {
        // A reference must resolve exactly when its module is selected. The parameter reads the
        // options through its root, which is why it is created by reference() and not directly.
        EXPECT_EQ(reference(*f, k.keyword)->must_resolve(), expected) << option << " " << k.keyword;
      }
    }
    // Options that belong to no module leave all of them unselected, so being given some option is
    // not enough.
    auto main = install({{"-debug", ""}, {"-sjis", ""}});
    std::shared_ptr<osek_sub_factory> f = row.create(main);
    std::string value;
    EXPECT_FALSE(f->is_selected(value));
    for (const keyword_class& k : row.references) EXPECT_FALSE(reference(*f, k.keyword)->must_resolve());
  }
}

// The -n: option names the output directory, and the file names are put below it. Nothing is
// written here; just the paths are compared.
TEST_F(module_factory_test, FileNamesAreOutputPaths) {
  dravel_test::temp_dir tmp;
  const std::string out = (tmp.path() / "out").string();
  // The preferred separator is a wide character on Windows and a plain one elsewhere; the cast
  // lets the expected path be built as a std::string on both.
  const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
  // The -directnm_canmw flag carries no value, so the default names are used.
  auto main = install({{"-n:", out}, {"-directnm_canmw", ""}});
  for (const module_row& row : modules()) {
    SCOPED_TRACE(row.name);
    std::shared_ptr<osek_sub_factory> f = row.create(main);
    // Dereferencing the name tests its first character. A module without such a file must return
    // an empty string, not the bare output directory, which would look like a usable path.
    EXPECT_EQ(f->id_file_name(), *row.id_file ? out + sep + row.id_file : "");
    EXPECT_EQ(f->cfg_file_name(), *row.cfg_file ? out + sep + row.cfg_file : "");
    // A module that writes a file makes its generator for that path.
    if (const auto def = f->make_def()) {
      EXPECT_EQ(def->file_name(), f->id_file_name());
    }
    if (const auto cfg = f->make_table_cfg()) {
      EXPECT_EQ(cfg->file_name(), f->cfg_file_name());
    }
  }
}

TEST_F(module_factory_test, MergedListsAndCheckerOrderOfTheWholeSystem) {
  auto main = install({});
  // The registry is walked in key order, and the merged lists follow the order of registration. An
  // underscore sorts before d, so candrv comes last, after the four names that start with can_.
  for (const auto& [name, create] : registry().factories_) main->register_module(name, create(main));
  // can_api, can_com, can_common, can_nm, candrv.
  EXPECT_EQ(main->spec_builders(),
            (builder_list{com::build_message_spec, com::build_ipdu_spec, com::build_networkmessage_spec,
                          com::build_cancom_spec, cmn::build_cancommon_spec, nm::build_cannm_spec,
                          drv::build_candrv_spec}));
  EXPECT_EQ(main->object_builders(),
            (builder_list{com::build_message_object, com::build_ipdu_object, com::build_networkmessage_object,
                          com::build_cancom_object, cmn::build_cancommon_object, nm::build_cannm_object,
                          drv::build_candrv_object}));
  // Checkers are merged by rank and not by registration: the one of candrv comes first although
  // its module was registered last. The ranks themselves are not compared, just the resulting
  // order of functions.
  std::vector<checker_function> order;
  for (const ranked_checker& c : main->checkers()) order.push_back(c.function);
  EXPECT_EQ(order, (std::vector<checker_function>{drv::check_candrv_rcvcanid, cmn::check_cancommon, nm::check_cannm,
                                                  com::check_cancom, com::check_ipdus, com::check_message,
                                                  com::check_networkmessage}));
}

/// An object of class T with a spec named `type` and the given name.
template <class T>
std::shared_ptr<oil_element> object_of(const char* type, const std::string& name) {
  auto spec = std::make_shared<oil_implementation::spec>();
  spec->set_name(type);
  auto o = make_element<T>();  // as a builder makes it (with its class key)
  o->set_spec(spec);
  o->set_name(name);
  o->set_root(hand_made_root);
  return o;
}

// The cast result is used unchecked, so the element must really be an oil_cpu::object, as those
// from object_of are.
long id_of(const std::shared_ptr<oil_element>& e) { return std::dynamic_pointer_cast<oil_cpu::object>(e)->id(); }

// The types are mixed on purpose. Each has its own counter that follows the order in the list: the
// drivers d0 and d1 get 0 and 1 although two other objects lie between them, and so do the
// messages m0 and m1.
TEST_F(module_factory_test, NumberingCheckersNumberEachTypeFromZero) {
  auto main = install({});
  for (const auto& [name, create] : registry().factories_) main->register_module(name, create(main));
  oil_element_list::element_list objects = {
      object_of<drv::oil_candrv>("CANDRV", "d0"),         object_of<com::oil_message>("MESSAGE", "m0"),
      object_of<cmn::oil_cancommon>("CANCOMMON", "c0"),   object_of<drv::oil_candrv>("CANDRV", "d1"),
      object_of<nm::oil_cannm>("CANNM", "n0"),            object_of<com::oil_cancom>("CANCOM", "k0"),
      object_of<com::oil_networkmessage>("NETWORKMESSAGE", "w0"), object_of<com::oil_message>("MESSAGE", "m1"),
      object_of<com::oil_ipdu>("IPDU", "i0"),
  };
  // One call runs the checkers of all five modules over the whole list, so each checker has to
  // pick out the objects of its own type and leave the numbers of the others alone.
  main->run_checkers(objects.cbegin(), objects.cend());
  // The IPDU object built by hand has the default direction, sent: number 0.
  const long expected[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(id_of(objects[i]), expected[i]) << objects[i]->name();
}

/// Runs `check` over `count` objects of class T; the diagnostics, or
/// "<completed>" when the run was not ended.
template <class T>
std::string run_over(checker_function check, const char* type, int count) {
  // A count of at least 1 is needed, because the number of the last object is read after a
  // completed run.
  oil_element_list::element_list objects;
  for (int i = 0; i < count; ++i) objects.push_back(object_of<T>(type, "o" + std::to_string(i)));
  std::ostringstream diagnostics;
  set_diagnostic_stream(&diagnostics);
  // The marker cannot be mistaken for a diagnostic, and it also differs from the empty text that
  // would result if the run ended without a message.
  std::string result = "<completed>";
  try {
    check(objects.cbegin(), objects.cend());
  } catch (const reporter::terminator&) {
    result = diagnostics.str();
  }
  // The stream is a local variable, so the reporter is detached from it before the function
  // returns, on both the normal and the error path.
  set_diagnostic_stream(nullptr);
  if (result == "<completed>") {
    // Numbers start at 0, so 255 objects end at 254. Checking the last one shows that the checker
    // went through the whole list.
    EXPECT_EQ(id_of(objects.back()), count - 1);
  }
  return result;
}

// 255 objects are the most a type may have, and the 256th ends the run. IPDU objects have no row
// here.
TEST_F(module_factory_test, AtMost255ObjectsOfEachType) {
  // The returned factory is not needed, but the call sets the root that object_of places its
  // objects under.
  install({});
  struct row {
    // Each row wraps a different instance of run_over, with its own object class and checker. The
    // std::function gives them one type, so a single loop can run them.
    std::function<std::string(int)> run;
    const char* type;
  } rows[] = {
      {[](int n) { return run_over<drv::oil_candrv>(drv::check_candrv_rcvcanid, "CANDRV", n); }, "CANDRV"},
      {[](int n) { return run_over<cmn::oil_cancommon>(cmn::check_cancommon, "CANCOMMON", n); }, "CANCOMMON"},
      {[](int n) { return run_over<nm::oil_cannm>(nm::check_cannm, "CANNM", n); }, "CANNM"},
      {[](int n) { return run_over<com::oil_cancom>(com::check_cancom, "CANCOM", n); }, "CANCOM"},
      {[](int n) { return run_over<com::oil_message>(com::check_message, "MESSAGE", n); }, "MESSAGE"},
      {[](int n) { return run_over<com::oil_networkmessage>(com::check_networkmessage, "NETWORKMESSAGE", n); },
       "NETWORKMESSAGE"},
  };
  for (const row& r : rows) {
    // Both counts run in the same process, one after the other. The completed run also expects its
    // last number to be 254, so a checker that carried its count over from an earlier run would be
    // noticed.
    EXPECT_EQ(r.run(255), "<completed>") << r.type;
    EXPECT_EQ(r.run(256), std::string("dravel: error: too many ") + r.type + " objects\n") << r.type;
  }
}

}  // namespace
