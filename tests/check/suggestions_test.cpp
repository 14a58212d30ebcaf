// The nearest-name rule of "did you mean".
#include <gtest/gtest.h>

#include "commands/dravel_check/suggestions.hpp"

namespace {

using vorlane::check::closest_name;
using vorlane::check::edit_distance;

// Swapping two neighbouring letters counts as one edit (MESSAEGSIZE), and case is ignored. NODENUM
// and TTYP share no letter: four replacements and three removals make 7.
TEST(suggestions, edit_distance_counts_each_edit_once) {
  struct row {
    const char* a;
    const char* b;
    std::size_t distance;
  } rows[] = {
      {"MESSAGESIZE", "MESSAGESIZE", 0}, {"MESSAGESIZ", "MESSAGESIZE", 1}, {"MESSAEGSIZE", "MESSAGESIZE", 1},
      {"messagesize", "MESSAGESIZE", 0}, {"SENT", "SEND", 1},               {"", "CPU", 3},
      {"NODENUM", "TTYP", 7},
  };
  for (const row& r : rows) EXPECT_EQ(r.distance, edit_distance(r.a, r.b)) << r.a << " " << r.b;
}

// An empty string means no suggestion. A name differing only in case still gets the candidate's
// spelling, although its distance is 0; an exact match gets none. X and Y are one edit apart, yet
// too short to count as near.
TEST(suggestions, closest_name_needs_a_near_candidate) {
  const std::vector<std::string> attributes{"MESSAGEPROPERTY", "MESSAGESIZE", "INITIALVALUE", "IPDU"};
  EXPECT_EQ("MESSAGESIZE", closest_name("MESSAGESIZ", attributes));
  EXPECT_EQ("MESSAGESIZE", closest_name("messagesize", attributes));
  EXPECT_EQ("", closest_name("BAUDRATE", attributes));
  EXPECT_EQ("", closest_name("MESSAGESIZE", attributes));  // never the name itself
  EXPECT_EQ("", closest_name("X", {"Y"}));                  // one letter is no misspelling of another
  EXPECT_EQ("SEND", closest_name("SENT", {"SEND", "RECEIVE"}));
}

}  // namespace
