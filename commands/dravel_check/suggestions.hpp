// "did you mean": the name among a few candidates that a misspelt name was
// most likely meant to be.
#ifndef COMMANDS_DRAVEL_CHECK_SUGGESTIONS_HPP
#define COMMANDS_DRAVEL_CHECK_SUGGESTIONS_HPP

#include <cstddef>
#include <string>
#include <vector>

namespace vorlane::check {

/// The edit distance of two names: insertions, deletions, substitutions
/// and swaps of two neighbouring characters count one each; letters are
/// compared without regard to case.
std::size_t edit_distance(const std::string& a, const std::string& b);

/// The candidate closest to `name`, or empty when none is close enough: at
/// most a third of the candidate's length away (at least one edit), and
/// never the name itself. Of equally close candidates the first counts.
std::string closest_name(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace vorlane::check

#endif
