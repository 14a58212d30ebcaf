// The element tree: descriptions, qualified names, the name index and the
// builder helpers, on hand-made clauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "vorlane/osek/oil_element.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;

// Makes a token by hand in place of the scanner. The file is fixed to a.oil, which the builder
// test reads back; the tests pass kind 4 for description texts and leave the default for the rest.
syntax::token tok(const std::string& text, long line = 1, int kind = 5) {
  syntax::token t;
  t.kind = kind;
  t.value_ = text;
  t.location = context("a.oil", line);
  return t;
}

/// A leaf that takes its name from item 0 and its description from item 1.
class leaf : public oil_element {
public:
  // Needs a clause of two items even when there is no description; leaf_clause then supplies an
  // empty array as the second one.
  void build(const syntax::tree_array& clause) override {
    set_name(syntax::get_token(clause[0])->value_);
    set_description(clause[1]);
  }
};

/// A list whose children are leaves built from each item.
class branch : public oil_element_list {
public:
  // Expects a name token followed by an array of child clauses. set_children passes that array on
  // to build_children below.
  void build(const syntax::tree_array& clause) override {
    set_name(syntax::get_token(clause[0])->value_);
    set_children(*syntax::get_tree_array(clause[1]));
  }
  void build_children(const syntax::tree_array& clause, element_list& list) override {
    for (const auto& item : clause) {
      auto child = std::make_shared<leaf>();
      // The child is put in the list first and attached afterwards. attach gives it its parent and
      // builds it from its clause, so by then its name and its path to the root can be worked out.
      list.push_back(child);
      child->attach(this, item);
    }
  }
};

// A root that builds nothing. It ends the parent chain and supplies the name index, so the tests
// decide themselves what is attached and registered.
class bare_root : public oil_root {
public:
  void build(const syntax::tree_array&) override {}
  void build_children(const syntax::tree_array&, element_list&) override {}
};

syntax::tree_array leaf_clause(const std::string& name, const std::string& description) {
  syntax::tree_array d;
  // A description is a colon token followed by the text. Without one the array stays empty but is
  // still added, which keeps the clause at the two items leaf::build reads.
  if (!description.empty()) d = {tok(":"), tok(description, 1, 4)};
  return {tok(name), syntax::value(d)};
}

// The root's own name is a single dot, and it is not doubled below: X in B under the root is .B.X.
// The index 2 is one past the last of two children and must throw instead of returning null.
TEST(OilElementTest, DescriptionsQualifiedNamesAndRoot) {
  bare_root r;
  EXPECT_EQ(r.qualified_name(), ".");
  EXPECT_EQ(r.root(), &r);
  syntax::tree_array children{leaf_clause("X", "an x"), leaf_clause("Y", "")};
  syntax::tree_array clause{tok("B"), syntax::value(children)};
  auto b = std::make_shared<branch>();
  b->attach(&r, syntax::value(clause));
  ASSERT_EQ(b->size(), 2u);
  EXPECT_EQ(b->root(), &r);
  EXPECT_EQ(b->at(0)->root(), &r);
  EXPECT_EQ(b->at(0)->qualified_name(), ".B.X");
  EXPECT_EQ(b->at(0)->description(), "an x");
  EXPECT_EQ(b->at(1)->description(), "");
  EXPECT_THROW(b->at(2), invariant_failure);
}

TEST(OilElementTest, DescriptionShapeIsAnInvariant) {
  leaf l;
  // The first token must be a colon. The second shape tried below has the colon but no text after
  // it, and is refused as well.
  syntax::tree_array bad{tok("="), tok("x", 1, 4)};
  try {
    l.set_description(syntax::value(bad));
    FAIL();
  } catch (const invariant_failure& e) {
    EXPECT_NE(std::string(e.what()).find("get_token( array->at( 0 ) )->value_ == \":\""), std::string::npos);
  }
  EXPECT_THROW(l.set_description(syntax::value(syntax::tree_array{tok(":")})), invariant_failure);
  // The form the grammar builds: the string token itself.
  l.set_description(syntax::value(tok("x", 1, 4)));
  EXPECT_EQ(l.description(), "x");
}

// Both leaves get a name and a parent before they are registered, since the index works with the
// qualified name, here .A for both. The second is refused and the first stays. Positions other
// than 0 give null, even -1, without an exception.
TEST(OilElementTest, NameIndexUniqueNamesAndPositions) {
  bare_root r;
  auto a = std::make_shared<leaf>();
  a->set_name("A");
  a->set_parent(&r);
  auto again = std::make_shared<leaf>();
  again->set_name("A");
  again->set_parent(&r);
  EXPECT_TRUE(r.register_element(a));
  EXPECT_FALSE(r.register_element(again));
  EXPECT_EQ(r.find_element(".A"), a);
  EXPECT_EQ(r.find_element_at(".A", 0), a);
  EXPECT_EQ(r.find_element_at(".A", 1), nullptr);
  EXPECT_EQ(r.find_element_at(".A", -1), nullptr);
  EXPECT_EQ(r.find_element(".B"), nullptr);
}

TEST(OilElementTest, ChildLookupsReadNamesAsTheQualifiedNameDoes) {
  bare_root r;
  syntax::tree_array children{leaf_clause("X", ""), leaf_clause("2.5", "")};
  syntax::tree_array clause{tok("B"), syntax::value(children)};
  auto b = std::make_shared<branch>();
  b->attach(&r, syntax::value(clause));
  // Attaching does not enter these elements in the index, so each is registered by hand, and each
  // registration must be the first for its name.
  ASSERT_TRUE(r.register_element(b));
  ASSERT_TRUE(r.register_element(b->at(0)));
  ASSERT_TRUE(r.register_element(b->at(1)));
  EXPECT_EQ(r.find_child_element(*b, "X"), r.find_element(".B.X"));
  // "2" names nothing below B, so the next dot is taken into the name.
  EXPECT_EQ(r.find_child_element(*b, "2.5"), b->at(1));
  EXPECT_EQ(r.find_element(".B.2.5"), b->at(1));
  EXPECT_EQ(r.find_child_element(*b, "Z"), nullptr);
  // X exists but has no child Y, so taking the next dot into the name must not fall back to
  // returning X.
  EXPECT_EQ(r.find_child_element(*b, "X.Y"), nullptr);
  // A unique name refuses a second element.
  auto again = std::make_shared<leaf>();
  again->set_name("X");
  again->set_parent(b.get());
  EXPECT_FALSE(r.register_element(again));
  EXPECT_EQ(r.find_element(".B.X"), b->at(0));
}

// Builders in the form create_by_builders takes: each returns a new leaf if the first token is its
// keyword, and null otherwise so that the next builder is tried.
std::shared_ptr<oil_element> leaf_if_uint32(const syntax::tree_array& a) { return create_if_keyword<leaf>(a, "UINT32"); }
std::shared_ptr<oil_element> leaf_if_enum(const syntax::tree_array& a) { return create_if_keyword<leaf>(a, "ENUM"); }

TEST(OilElementTest, BuildersPickTheFirstMatchCaseSensitively) {
  syntax::tree_array clause{tok("UINT32", 7)};
  EXPECT_EQ(create_by_builders({}, syntax::value(clause)), nullptr);
  // The ENUM builder comes first and declines, so the UINT32 one makes the element. The result
  // already carries the file and line of the keyword token.
  auto made = create_by_builders({leaf_if_enum, leaf_if_uint32}, syntax::value(clause));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->location().line_, 7);
  EXPECT_EQ(made->location().file_.str(), "a.oil");
  syntax::tree_array lower{tok("uint32")};
  EXPECT_EQ(create_by_builders({leaf_if_uint32}, syntax::value(lower)), nullptr);
  // A keyword that matches no builder gives null, but a clause of the wrong shape throws: here a
  // bare token in place of an array, and below an array whose first item is not a token.
  EXPECT_THROW(create_by_builders({leaf_if_uint32}, syntax::value(tok("UINT32"))), invariant_failure);
  syntax::tree_array no_token{syntax::value(syntax::tree_array())};
  EXPECT_THROW(create_by_builders({leaf_if_uint32}, syntax::value(no_token)), invariant_failure);
}

}  // namespace

namespace {

/// An element that records its destruction.
class counted : public oil_element {
public:
  // Both arguments have defaults because the pool makes the elements without arguments; the test
  // fills in the fields afterwards. With a null `gone_` the destructor records nothing.
  explicit counted(std::vector<int>* gone = nullptr, int id = 0) : gone_(gone), id_(id) {}
  ~counted() override {
    if (gone_ != nullptr) gone_->push_back(id_);
  }
  void build(const syntax::tree_array&) override {}
  std::vector<int>* gone_;
  int id_;
  char payload_[200] = {};  // several elements a block, and blocks of both sizes
};

TEST(OilElementTest, PoolKeepsItsElementsApartAlignedAndDestroysEachWithIt) {
  std::vector<int> gone;
  std::vector<const counted*> made;
  {
    // The pool lives in an inner block while `gone` is declared outside it, because the element
    // destructors write to that vector when the block ends.
    element_pool pool;
    for (int i = 0; i < 600; ++i) {
      counted* c = pool.make<counted>();
      c->gone_ = &gone;
      c->id_ = i;
      // The fill value is i cut down to a char, so it repeats every 256 elements: 0, 256 and 512
      // get the same bytes. The id, compared as well, tells those apart.
      std::fill(std::begin(c->payload_), std::end(c->payload_), static_cast<char>(i));
      made.push_back(c);
    }
    // Checked only after all 600 are made, so that a later element overlapping an earlier one
    // would have spoiled its bytes or its id by now.
    for (int i = 0; i < 600; ++i) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i]) % alignof(counted), 0u);
      EXPECT_EQ(made[i]->payload_[199], static_cast<char>(i));
      EXPECT_EQ(made[i]->id_, i);
    }
    EXPECT_TRUE(gone.empty());
  }
  ASSERT_EQ(gone.size(), 600u);
  // The order of destruction is left open. Once sorted, the ids must be exactly 0 to 599, which
  // shows that no element was missed and none destroyed twice.
  std::sort(gone.begin(), gone.end());
  for (int i = 0; i < 600; ++i) EXPECT_EQ(gone[i], i);
}

}  // namespace
