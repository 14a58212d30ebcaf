// The three forms of a run's diagnostics.
#include "commands/dravel_check/report.hpp"

#include <cctype>
#include <map>

#include "vorlane/osek/osek_output.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::check {

namespace {

// Turns the finished diagnostics of a run into text, JSON or SARIF without changing them. The text
// form writes messages and source lines in the bytes they have, while the other two pass each
// message through message_text, since their output is UTF-8. Columns arrive as byte positions in
// the source line, and only SARIF recounts them in characters. rule_id links each SARIF result to
// its rule, so it must give the same answer each time for one diagnostic. Each writer ends by
// flushing its stream.
const char* level_word(diagnostic_level level) {
  switch (level) {
    case diagnostic_level::warning: return "warning";
    case diagnostic_level::fatal: return "fatal error";
    default: return "error";
  }
}

/// The translated prefix of a level ("error: ", "note: " ...).
std::string prefix(const std::string& english) { return translate(english + ": "); }

/// One diagnostic or note as GCC writes it.
void write_entry(std::ostream& out, const source_place& where, const std::string& level, const std::string& message,
                 source_files& sources, const report_settings& settings) {
  if (where.has_location()) {
    out << where.file_ << ':' << where.line_ << ':';
    if (where.column_ > 0) out << where.column_ << ':';
    out << ' ';
  } else {
    out << settings.program_ << ": ";
  }
  out << prefix(level) << message << '\n';
  if (!where.has_location()) return;
  const std::string* line = sources.line(where.file_, where.line_);
  if (line == nullptr) return;
  out << ' ' << *line << '\n';
  // A column just past the end of the line, at size + 1, still gets its caret; one further on
  // would make the loop below read beyond the line.
  if (where.column_ <= 0 || static_cast<std::size_t>(where.column_) > line->size() + 1) return;
  // Tabs stay tabs, so that the caret stands under the column however wide
  // a tab is shown.
  std::string caret = " ";
  // The string starts with one space to match the one written before the source line. For column 4
  // the loop adds three more characters, for bytes 0 to 2, and the caret comes under the fourth.
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(where.column_); ++i) caret += (*line)[i] == '\t' ? '\t' : ' ';
  out << caret << "^\n";
}

/// A message in UTF-8: a Japanese one is code page 932; an English one
/// holds no bytes beyond ASCII but those of the input it quotes.
std::string message_text(const std::string& message, const report_settings& settings) {
  // With -sjis the message may quote input in code page 932, so the whole message is read that way
  // even when its own words are English.
  if (settings.messages_cp932_ || settings.sources_cp932_) return to_utf8(message, true);
  return to_utf8_or_cp932(message);
}

/// A location object of the JSON form.
std::string json_location(const source_place& where) {
  if (!where.has_location()) return "[]";
  std::string text = "[{\"caret\": {\"file\": " + json_string(to_utf8_or_cp932(where.file_)) +
                     ", \"line\": " + std::to_string(where.line_);
  // An unknown column is left out and not written as 0. A known one stays the byte position,
  // unlike in SARIF.
  if (where.column_ > 0) text += ", \"column\": " + std::to_string(where.column_);
  return text + "}}]";
}

/// A SARIF location: the artifact and the region (line, and column in
/// characters when known).
std::string sarif_location(const source_place& where, source_files& sources, const report_settings& settings) {
  // Expects a place with a line: write_sarif fills in the input file for a result without one and
  // skips such notes.
  std::string text = "{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " +
                     json_string(file_uri(to_utf8_or_cp932(where.file_))) + "}, \"region\": {\"startLine\": " +
                     std::to_string(where.line_);
  if (where.column_ > 0) {
    long column = where.column_;
    if (const std::string* line = sources.line(where.file_, where.line_)) {
      // Takes the bytes before the column, cut at the end of the line. If the line starts with a
      // two-byte UTF-8 character and a space, byte column 4 has 3 bytes before it, which are 2
      // characters, so the column written is 3. When the source line cannot be had, the byte
      // column is written as it is.
      const std::size_t before = std::min<std::size_t>(line->size(), static_cast<std::size_t>(column - 1));
      // The characters before the column, read in the encoding of the
      // whole line.
      const bool cp932 = settings.sources_cp932_ || !is_utf8(*line);
      column = static_cast<long>(code_points(to_utf8(line->substr(0, before), cp932))) + 1;
    }
    text += ", \"startColumn\": " + std::to_string(column);
  }
  return text + "}}}";
}

}  // namespace

// The English text is used so that the identifier does not change with the message language.
// "`%1%' is out of range" becomes "is-out-of-range": the quotes and the placeholder only end a
// word, and empty words add no hyphen.
std::string rule_id(const check_diagnostic& d) {
  if (!d.warning_.empty()) return d.warning_;
  std::string id;
  std::string word;
  const std::string& text = d.english_.empty() ? std::string("message") : d.english_;
  auto flush = [&] {
    if (!word.empty()) id += (id.empty() ? "" : "-") + word;
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {  // a placeholder "%1%" is no word
      flush();
      const std::size_t end = text.find('%', i + 1);
      // Jumps to the closing percent sign, which the loop then steps over. Without a closing one
      // the rest of the text is dropped.
      i = end == std::string::npos ? text.size() : end;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      flush();
    }
  }
  flush();
  // A text without a single letter, digit or underscore outside its placeholders would leave the
  // identifier empty.
  return id.empty() ? "message" : id;
}

void write_text(std::ostream& out, const std::vector<check_diagnostic>& diagnostics, source_files& sources,
                const report_settings& settings) {
  for (const check_diagnostic& d : diagnostics) {
    std::string message = d.message_;
    if (!d.warning_.empty()) message += " [-W" + d.warning_ + "]";
    write_entry(out, d.where_, level_word(d.level_), message, sources, settings);
    for (const check_note& n : d.notes_) write_entry(out, n.where_, "note", n.message_, sources, settings);
  }
  out.flush();
}

void write_json(std::ostream& out, const std::vector<check_diagnostic>& diagnostics, const report_settings& settings) {
  out << "[";
  bool first = true;
  for (const check_diagnostic& d : diagnostics) {
    // The separator goes before each object, so no comma follows the last one; an empty run gives
    // "[]".
    out << (first ? "\n" : ",\n");
    first = false;
    out << "{\"kind\": \"" << level_word(d.level_) << "\", \"message\": " << json_string(message_text(d.message_, settings));
    if (!d.warning_.empty()) out << ", \"option\": " << json_string("-W" + d.warning_);
    out << ", \"locations\": " << json_location(d.where_) << ", \"children\": [";
    for (std::size_t i = 0; i < d.notes_.size(); ++i) {
      const check_note& n = d.notes_[i];
      out << (i == 0 ? "" : ", ") << "{\"kind\": \"note\", \"message\": " << json_string(message_text(n.message_, settings))
          << ", \"locations\": " << json_location(n.where_) << "}";
    }
    out << "]}";
  }
  out << (first ? "]\n" : "\n]\n");
  out.flush();
}

void write_sarif(std::ostream& out, const std::vector<check_diagnostic>& diagnostics, source_files& sources,
                 const report_settings& settings) {
  // The findings in the input, and what is said of the run itself.
  std::vector<const check_diagnostic*> results, notifications;
  for (const check_diagnostic& d : diagnostics) {
    // An empty `input_` makes every diagnostic a notification, so the results and rules stay
    // empty. Otherwise only the message about the error limit is one.
    const bool of_the_run = settings.input_.empty() || d.english_ == "too many errors; stopped after %1%";
    (of_the_run ? notifications : results).push_back(&d);
  }
  // One rule a kind of result, in the order first met.
  std::map<std::string, std::size_t> rule_index;
  std::vector<const check_diagnostic*> rules;
  for (const check_diagnostic* d : results) {
    // The index is the size before the push, and emplace refuses an identifier already there, so
    // both containers stay in step. The first diagnostic of a kind supplies the rule's level and
    // description.
    if (rule_index.emplace(rule_id(*d), rules.size()).second) rules.push_back(d);
  }
  // SARIF has no level for a fatal error, so it is written as "error" here and level_word is not
  // used.
  const auto level = [](const check_diagnostic& d) { return d.level_ == diagnostic_level::warning ? "warning" : "error"; };
  // Takes what follows the last space. Without a space, rfind gives npos, adding 1 wraps to 0, and
  // the whole string is kept.
  const std::string version = std::string(osek::tool_version).substr(std::string(osek::tool_version).rfind(' ') + 1);
  out << "{\n\"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n\"version\": \"2.1.0\",\n\"runs\": [{\n";
  out << "\"tool\": {\"driver\": {\"name\": \"dravel-check\", \"version\": " << json_string(version) << ", \"rules\": [";
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const check_diagnostic& d = *rules[i];
    // The English text keeps its placeholders, since the rule stands for all findings of its kind;
    // the result below carries the filled-in message.
    const std::string description = d.english_.empty() ? message_text(d.message_, settings) : d.english_;
    out << (i == 0 ? "\n" : ",\n") << "  {\"id\": " << json_string(rule_id(d)) << ", \"shortDescription\": {\"text\": "
        << json_string(to_utf8(description, false)) << "}, \"defaultConfiguration\": {\"level\": \"" << level(d)
        << "\"}}";
  }
  out << "]}},\n";
  // Success means here that the input was opened: a run that found errors is still successful and
  // shows them through `exitCode`.
  out << "\"invocations\": [{\"executionSuccessful\": " << (settings.input_.empty() ? "false" : "true")
      << ", \"exitCode\": " << settings.exit_status_;
  if (!notifications.empty()) {
    out << ", \"toolExecutionNotifications\": [";
    for (std::size_t i = 0; i < notifications.size(); ++i) {
      const check_diagnostic& d = *notifications[i];
      out << (i == 0 ? "" : ", ") << "{\"level\": \"" << level(d) << "\", \"message\": {\"text\": "
          << json_string(message_text(d.message_, settings)) << "}}";
    }
    out << "]";
  }
  out << "}],\n";
  out << "\"columnKind\": \"unicodeCodePoints\",\n";
  out << "\"results\": [";
  bool first = true;
  for (const check_diagnostic* r : results) {
    const check_diagnostic& d = *r;
    out << (first ? "\n" : ",\n");
    first = false;
    const std::string id = rule_id(d);
    // The subscript finds an existing entry, because every result went through the emplace above;
    // otherwise it would add one with index 0.
    out << "  {\"ruleId\": " << json_string(id) << ", \"ruleIndex\": " << rule_index[id] << ", \"level\": \""
        << level(d) << "\", \"message\": {\"text\": " << json_string(message_text(d.message_, settings)) << "}";
    // A finding without a place of its own (a module's check of the whole
    // configuration) is one of the input file.
    source_place where = d.where_;
    if (!where.has_location()) {
      where.file_ = settings.input_;
      where.line_ = 1;
      where.column_ = 0;
    }
    out << ", \"locations\": [" << sarif_location(where, sources, settings) << "]";
    std::size_t related = 0;
    std::string related_text;
    for (const check_note& n : d.notes_) {
      // Notes without a place are left out and take no number, so the ids run from 0 without gaps.
      if (!n.where_.has_location()) continue;
      std::string location = sarif_location(n.where_, sources, settings);
      // Inserts the id after the opening brace and the message before the closing one, which puts
      // both beside `physicalLocation`. This relies on sarif_location returning exactly one object
      // with nothing around it.
      location.insert(1, "\"id\": " + std::to_string(related) + ", ");
      location.insert(location.size() - 1, ", \"message\": {\"text\": " + json_string(message_text(n.message_, settings)) + "}");
      related_text += (related == 0 ? "" : ", ") + location;
      ++related;
    }
    if (related > 0) out << ", \"relatedLocations\": [" << related_text << "]";
    out << "}";
  }
  out << (first ? "]\n" : "\n]\n") << "}]\n}\n";
  out.flush();
}

}  // namespace vorlane::check
