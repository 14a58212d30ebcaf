// The SARIF log of dravel-check holds to the SARIF 2.1.0 schema: every
// object it writes has the properties the schema requires, no property the
// schema does not define for it (its objects allow no others), and the
// values the schema's enumerations and minimums allow. The table below is
// taken from the schema's definitions of the objects dravel-check writes.
#include <gtest/gtest.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/dravel_check/source_files.hpp"
#include "tests/e2e/e2e_support.hpp"

namespace {

using boost::property_tree::ptree;

/// What the schema says of one object definition.
struct definition {
  std::set<std::string> required;
  std::vector<std::set<std::string>> any_of;  ///< one of each set is required
  std::set<std::string> allowed;
  std::map<std::string, std::string> objects;  ///< property -> definition of its object
  std::map<std::string, std::string> arrays;   ///< property -> definition of its items
  std::map<std::string, std::set<std::string>> enums;
  std::map<std::string, long> minimums;
};

const std::map<std::string, definition>& schema() {
  static const std::map<std::string, definition> d{
      {"sarifLog",
       {{"version", "runs"}, {}, {"$schema", "version", "runs", "inlineExternalProperties", "properties"}, {},
        {{"runs", "run"}}, {{"version", {"2.1.0"}}}, {}}},
      {"run",
       {{"tool"},
        {},
        {"tool", "invocations", "conversion", "language", "versionControlProvenance", "originalUriBaseIds",
         "artifacts", "logicalLocations", "graphs", "results", "automationDetails", "runAggregates", "baselineGuid",
         "redactionTokens", "defaultEncoding", "defaultSourceLanguage", "newlineSequences", "columnKind",
         "externalPropertyFileReferences", "threadFlowLocations", "taxonomies", "addresses", "translations",
         "policies", "webRequests", "webResponses", "specialLocations", "properties"},
        {{"tool", "tool"}},
        {{"results", "result"}, {"invocations", "invocation"}},
        {{"columnKind", {"utf16CodeUnits", "unicodeCodePoints"}}},
        {}}},
      {"tool", {{"driver"}, {}, {"driver", "extensions", "properties"}, {{"driver", "toolComponent"}}, {}, {}, {}}},
      {"toolComponent",
       {{"name"},
        {},
        {"guid", "name", "organization", "product", "productSuite", "shortDescription", "fullDescription",
         "fullName", "version", "semanticVersion", "dottedQuadFileVersion", "releaseDateUtc", "downloadUri",
         "informationUri", "globalMessageStrings", "notifications", "rules", "taxa", "locations", "language",
         "contents", "isComprehensive", "localizedDataSemanticVersion",
         "minimumRequiredLocalizedDataSemanticVersion", "associatedComponent", "translationMetadata",
         "supportedTaxonomies", "properties"},
        {},
        {{"rules", "reportingDescriptor"}},
        {},
        {}}},
      {"reportingDescriptor",
       {{"id"},
        {},
        {"id", "deprecatedIds", "guid", "deprecatedGuids", "name", "deprecatedNames", "shortDescription",
         "fullDescription", "messageStrings", "defaultConfiguration", "helpUri", "help", "relationships",
         "properties"},
        {{"shortDescription", "multiformatMessageString"}, {"defaultConfiguration", "reportingConfiguration"}},
        {},
        {},
        {}}},
      {"multiformatMessageString", {{"text"}, {}, {"text", "markdown", "properties"}, {}, {}, {}, {}}},
      {"reportingConfiguration",
       {{}, {}, {"enabled", "level", "rank", "parameters", "properties"}, {}, {},
        {{"level", {"none", "note", "warning", "error"}}}, {}}},
      {"invocation",
       {{"executionSuccessful"},
        {},
        {"commandLine", "arguments", "responseFiles", "startTimeUtc", "endTimeUtc", "exitCode",
         "ruleConfigurationOverrides", "notificationConfigurationOverrides", "toolExecutionNotifications",
         "toolConfigurationNotifications", "exitCodeDescription", "exitSignalName", "exitSignalNumber",
         "processStartFailureMessage", "executionSuccessful", "machine", "account", "processId",
         "executableLocation", "workingDirectory", "environmentVariables", "stdin", "stdout", "stderr",
         "stdoutStderr", "properties"},
        {},
        {{"toolExecutionNotifications", "notification"}},
        {{"executionSuccessful", {"true", "false"}}},
        {}}},
      {"notification",
       {{"message"},
        {},
        {"locations", "message", "level", "threadId", "timeUtc", "exception", "descriptor", "associatedRule",
         "properties"},
        {{"message", "message"}},
        {},
        {{"level", {"none", "note", "warning", "error"}}},
        {}}},
      {"result",
       {{"message"},
        {},
        {"ruleId", "ruleIndex", "rule", "kind", "level", "message", "analysisTarget", "locations", "guid",
         "correlationGuid", "occurrenceCount", "partialFingerprints", "fingerprints", "stacks", "codeFlows",
         "graphs", "graphTraversals", "relatedLocations", "suppressions", "baselineState", "rank", "attachments",
         "hostedViewerUri", "workItemUris", "provenance", "fixes", "taxa", "webRequest", "webResponse",
         "properties"},
        {{"message", "message"}},
        {{"locations", "location"}, {"relatedLocations", "location"}},
        {{"level", {"none", "note", "warning", "error"}},
         {"kind", {"notApplicable", "pass", "fail", "review", "open", "informational"}}},
        {{"ruleIndex", -1}}}},
      {"message", {{}, {{"text", "id"}}, {"text", "markdown", "id", "arguments", "properties"}, {}, {}, {}, {}}},
      {"location",
       {{},
        {},
        {"id", "physicalLocation", "logicalLocations", "message", "annotations", "relationships", "properties"},
        {{"physicalLocation", "physicalLocation"}, {"message", "message"}},
        {},
        {},
        {{"id", -1}}}},
      {"physicalLocation",
       {{},
        {{"address", "artifactLocation"}},
        {"address", "artifactLocation", "region", "contextRegion", "properties"},
        {{"artifactLocation", "artifactLocation"}, {"region", "region"}},
        {},
        {},
        {}}},
      {"artifactLocation", {{}, {}, {"uri", "uriBaseId", "index", "description", "properties"}, {}, {}, {}, {}}},
      {"region",
       {{},
        {},
        {"startLine", "startColumn", "endLine", "endColumn", "charOffset", "charLength", "byteOffset", "byteLength",
         "snippet", "message", "sourceLanguage", "properties"},
        {},
        {},
        {},
        {{"startLine", 1}, {"startColumn", 1}, {"endLine", 1}, {"endColumn", 1}}}},
  };
  return d;
}

/// Checks `node` against the definition `name`, recursively; `path` names
/// the node in failure messages.
void check_object(const ptree& node, const std::string& name, const std::string& path) {
  const definition& def = schema().at(name);
  std::set<std::string> present;
  for (const auto& [key, child] : node) {
    present.insert(key);
    EXPECT_TRUE(def.allowed.count(key)) << path << ": " << name << " has no property " << key;
    if (auto e = def.enums.find(key); e != def.enums.end()) {
      EXPECT_TRUE(e->second.count(child.data())) << path << "." << key << " = " << child.data();
    }
    if (auto m = def.minimums.find(key); m != def.minimums.end()) {
      EXPECT_GE(std::stol(child.data()), m->second) << path << "." << key;
    }
    if (auto o = def.objects.find(key); o != def.objects.end()) check_object(child, o->second, path + "." + key);
    if (auto a = def.arrays.find(key); a != def.arrays.end()) {
      std::set<std::string> items;
      std::size_t i = 0;
      for (const auto& item : child) {
        EXPECT_EQ("", item.first) << path << "." << key << " is no array";
        std::ostringstream text;
        boost::property_tree::write_json(text, item.second, false);
        if (key == "relatedLocations") {
          EXPECT_TRUE(items.insert(text.str()).second) << path << ": repeated item";
        }
        check_object(item.second, a->second, path + "." + key + "[" + std::to_string(i++) + "]");
      }
    }
  }
  for (const std::string& r : def.required) EXPECT_TRUE(present.count(r)) << path << ": " << name << " needs " << r;
  for (const std::set<std::string>& one_of : def.any_of) {
    bool any = false;
    for (const std::string& p : one_of) any = any || present.count(p) != 0;
    EXPECT_TRUE(any) << path << ": " << name << " needs one of its alternatives";
  }
}

/// What get_child answers for a property that is not there.
const ptree none;

/// Whether `uri` is a URI reference (RFC 3986) of a file: a file: URI or a
/// relative reference, of the characters a path allows and percent escapes.
bool is_file_uri_reference(const std::string& uri) {
  static const std::regex form("^(file://)?([-A-Za-z0-9._~!$&'()*+,;=:@/]|%[0-9A-Fa-f]{2})*$");
  if (!std::regex_match(uri, form)) return false;
  // A relative reference whose first segment holds a ":" reads as a scheme.
  const std::string rest = uri.compare(0, 7, "file://") == 0 ? uri.substr(7) : uri;
  return uri.compare(0, 7, "file://") == 0 ? rest.compare(0, 1, "/") == 0 : rest.find(':') == std::string::npos ||
                                                                                rest.find('/') < rest.find(':');
}

/// The text of a URI reference with its percent escapes decoded.
std::string decoded(const std::string& uri) {
  std::string text;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size()) {
      text += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      text += uri[i];
    }
  }
  return text;
}

/// Every location of `locations` (results' locations or related
/// locations) names its file by a URI reference.
void check_uris(const ptree& locations, const std::string& path) {
  for (const auto& l : locations) {
    const std::string uri = l.second.get<std::string>("physicalLocation.artifactLocation.uri", "");
    EXPECT_TRUE(is_file_uri_reference(uri)) << path << ": `" << uri << "' is no URI reference of a file";
  }
}

/// Runs dravel-check --format=sarif and checks the log it writes: the
/// schema's structure, each result's rule (its ruleIndex is the place of
/// the rule its ruleId names), its place (a file and a line) and the file
/// URIs; the log.
ptree check_log(const std::vector<std::string>& args, const dravel_test::file_map& files, int status,
                std::size_t results) {
  std::vector<std::string> all{"--format=sarif", "-I", std::string(DRAVEL_SOURCE_DIR) + "/impl"};
  all.insert(all.end(), args.begin(), args.end());
  const auto run = dravel_test::run_program(DRAVEL_CHECK_BINARY, all, files);
  EXPECT_EQ(status, run.status) << run.out;
  EXPECT_EQ(run.out, vorlane::check::to_utf8(run.out, false)) << "not UTF-8";
  std::istringstream in(run.out);
  ptree log;
  EXPECT_NO_THROW(boost::property_tree::read_json(in, log)) << run.out;
  check_object(log, "sarifLog", "log");
  std::size_t found = 0;
  for (const auto& r : log.get_child("runs", none)) {
    std::vector<std::string> rules;
    for (const auto& rule : r.second.get_child("tool.driver.rules", none)) rules.push_back(rule.second.get<std::string>("id"));
    EXPECT_EQ(std::set<std::string>(rules.begin(), rules.end()).size(), rules.size()) << "a rule twice:\n" << run.out;
    for (const auto& result : r.second.get_child("results")) {
      ++found;
      const std::string id = result.second.get<std::string>("ruleId", "");
      const std::size_t index = result.second.get<std::size_t>("ruleIndex", rules.size());
      EXPECT_TRUE(index < rules.size() && rules[index] == id) << "ruleIndex " << index << " is not rule " << id;
      // A code-scanning service refuses a log with a result that has no
      // file and line.
      const ptree& locations = result.second.get_child("locations", none);
      EXPECT_FALSE(locations.empty()) << "a result without a place:\n" << run.out;
      for (const auto& l : locations) {
        EXPECT_NE(l.second.get<std::string>("physicalLocation.artifactLocation.uri", ""), "") << run.out;
        EXPECT_GE(l.second.get<long>("physicalLocation.region.startLine", 0), 1) << run.out;
      }
      check_uris(locations, "locations");
      check_uris(result.second.get_child("relatedLocations", none), "relatedLocations");
    }
  }
  EXPECT_EQ(results, found) << run.out;
  return log;
}

const char* const faulty =
    "#include \"implementation.oil\"\n"
    "CPU c {\n"
    "  CANCOM printf { SNDINTERVAL = 10 };\n"       // a warning, a syntax error
    "  IPDU i { SIZEINBITS = 8; IPDUPROPERTY = RECEIVED; CANID = 1; MESSAGEFORMAT = CANID; };\n"
    "  MESSAGE m { MESSAGEPROPERTY = SENT; };\n"  // out of range, with a note
    "};\n";

TEST(sarif_log, holds_to_the_schema_with_results_and_notes) {
  check_log({"-directnm_cancom", "in.oil"}, {{"in.oil", faulty}}, 1, 7);
}

TEST(sarif_log, holds_to_the_schema_in_japanese) {
  check_log({"-lj", "-directnm_cancom", "in.oil"}, {{"in.oil", faulty}}, 1, 7);
}

TEST(sarif_log, holds_to_the_schema_without_results) {
  check_log({"-directnm_cancom", "in.oil"},
            {{"in.oil", "#include \"implementation.oil\"\nCPU c { CANCOMMON common { }; CANCOM com { }; };\n"}}, 0, 0);
}

// A run that cannot read its input has no finding: its error is a
// notification of an invocation that did not succeed.
TEST(sarif_log, a_run_that_cannot_open_its_input_reports_an_unsuccessful_invocation) {
  const ptree log = check_log({"missing.oil"}, {}, 1, 0);
  const ptree& invocation = log.get_child("runs").front().second.get_child("invocations").front().second;
  EXPECT_EQ(invocation.get<std::string>("executionSuccessful", ""), "false");
  EXPECT_EQ(invocation.get<std::string>("toolExecutionNotifications..message.text", ""),
            "cannot open file `missing.oil'");
}

// A code-scanning service wants a place for every result: a module's
// check of the whole configuration is placed at line 1 of the input, and
// the note that the error limit was reached is a notification.
TEST(sarif_log, every_result_has_a_place) {
  const ptree log = check_log({"-directnm_candrv", "in.oil"},
                              {{"in.oil", "#include \"implementation.oil\"\nCPU c { CANCOMMON common { MAINCYCLE = 10; }; };\n"}},
                              1, 1);
  const ptree& run = log.get_child("runs").front().second;
  EXPECT_EQ(run.get<std::string>("invocations..executionSuccessful", ""), "true");
  const ptree& result = run.get_child("results").front().second;
  EXPECT_EQ(result.get<std::string>("message.text", ""), "no CANDRV object");
  EXPECT_EQ(result.get<std::string>("locations..physicalLocation.artifactLocation.uri", ""), "in.oil");
  EXPECT_EQ(result.get<std::string>("locations..physicalLocation.region.startLine", ""), "1");

  std::string many = "#include \"implementation.oil\"\nCPU c {\n";
  for (int i = 0; i < 120; ++i) many += "  CANNM n" + std::to_string(i) + " { NODENUM = 300; };\n";
  const ptree stopped = check_log({"-directnm_cannm", "in.oil"}, {{"in.oil", many + "};\n"}}, 1, 100);
  EXPECT_EQ(stopped.get<std::string>("runs..invocations..toolExecutionNotifications..message.text", ""),
            "too many errors; stopped after 100");
}

/// The places (line, column) of the results of `log`, in order.
std::vector<std::pair<long, long>> result_places(const ptree& log) {
  std::vector<std::pair<long, long>> places;
  for (const auto& r : log.get_child("runs", none))
    for (const auto& result : r.second.get_child("results", none))
      for (const auto& l : result.second.get_child("locations", none))
        places.emplace_back(l.second.get<long>("physicalLocation.region.startLine", 0),
                            l.second.get<long>("physicalLocation.region.startColumn", 0));
  return places;
}

// The columns of SARIF count characters (columnKind unicodeCodePoints), the
// text and JSON forms bytes. A line is read as code page 932 with -sjis;
// without it as UTF-8 where it is UTF-8 and as code page 932 where it is
// not; the language of the messages changes nothing of it.
TEST(sarif_log, columns_count_the_characters_of_the_line_as_its_encoding_reads_it) {
  const std::string japanese = "ノード数";  // code page 932, 4 characters
  const std::string utf8 = vorlane::check::to_utf8(japanese, true);
  const auto input = [](const std::string& comment) {
    return "#include \"implementation.oil\"\nCPU c {\n  CANCOMMON common { MAINCYCLE = 10; };\n"
           "  CANNM nm { /* " + comment + " */ NODENUM = 300; };\n};\n";
  };
  const std::string before = "  CANNM nm { /*  */ NODENUM = ";  // what stands before 300 but the comment's text
  struct variant {
    const char* name;
    std::string comment;
    std::vector<std::string> options;
  };
  const std::vector<variant> variants{
      {"code page 932", japanese, {}},         {"code page 932 in Japanese", japanese, {"-lj"}},
      {"code page 932, -sjis", japanese, {"-sjis"}}, {"UTF-8", utf8, {}},
      {"UTF-8 in Japanese", utf8, {"-lj"}},
  };
  for (const variant& v : variants) {
    SCOPED_TRACE(v.name);
    std::vector<std::string> args = v.options;
    for (const char* a : {"-directnm_cannm", "in.oil"}) args.push_back(a);
    const ptree log = check_log(args, {{"in.oil", input(v.comment)}}, 1, 1);
    const long characters = static_cast<long>(before.size() + 4 + 1);
    EXPECT_EQ(result_places(log), (std::vector<std::pair<long, long>>{{4, characters}}));

    std::vector<std::string> json{"--format=json", "-I", std::string(DRAVEL_SOURCE_DIR) + "/impl"};
    json.insert(json.end(), args.begin(), args.end());
    const auto run = dravel_test::run_program(DRAVEL_CHECK_BINARY, json, {{"in.oil", input(v.comment)}});
    const std::string bytes = std::to_string(before.size() + v.comment.size() + 1);
    EXPECT_NE(run.out.find("\"file\": \"in.oil\", \"line\": 4, \"column\": " + bytes + "}"), std::string::npos)
        << run.out;
  }
}

// A file name becomes a URI reference: relative to the working directory
// it stays relative, an absolute one is a file: URI; blanks, "#", "%" and
// what lies beyond ASCII are percent-encoded.
TEST(sarif_log, names_each_file_by_a_uri_reference) {
  const std::string name = "a b#1/" + vorlane::check::to_utf8("設定", true) + "%.oil";
  const ptree log = check_log({"-directnm_cannm", "-I", ".", name},
                              {{name, "#include \"implementation.oil\"\nCPU c {\n  CANCOMMON common { MAINCYCLE = 10; };\n"
                                      "  CANNM nm { NODENUM = 300; };\n};\n"}},
                              1, 1);
  std::vector<std::string> uris;
  for (const auto& r : log.get_child("runs", none))
    for (const auto& result : r.second.get_child("results", none))
      for (const char* part : {"locations", "relatedLocations"})
        for (const auto& l : result.second.get_child(part, none))
          uris.push_back(l.second.get<std::string>("physicalLocation.artifactLocation.uri"));
  ASSERT_EQ(uris.size(), 2u);
  EXPECT_EQ(uris[0], "a%20b%231/%E8%A8%AD%E5%AE%9A%25.oil");
  EXPECT_EQ(decoded(uris[0]), name);
  // The definition's file, found through the absolute -I directory.
  EXPECT_EQ(uris[1].compare(0, 8, "file:///"), 0) << uris[1];
  EXPECT_EQ(decoded(uris[1].substr(7)), std::string(DRAVEL_SOURCE_DIR) + "/impl/impl_directnm_cannm.oil");
}

}  // namespace
