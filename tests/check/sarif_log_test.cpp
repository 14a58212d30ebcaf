// The SARIF log of dravel-check holds to the SARIF 2.1.0 schema: every
// object it writes has the properties the schema requires, no property the
// schema does not define for it (its objects allow no others), and the
// values the schema's enumerations and minimums allow. The table below is
// taken from the schema's definitions of the objects dravel-check writes.
#include <gtest/gtest.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <map>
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
        {},
        {{"executionSuccessful", {"true", "false"}}},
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

/// Runs dravel-check --format=sarif and checks the log it writes.
void check_log(const std::vector<std::string>& args, const dravel_test::file_map& files, int status,
               std::size_t results) {
  std::vector<std::string> all{"--format=sarif", "-I", std::string(DRAVEL_SOURCE_DIR) + "/impl"};
  all.insert(all.end(), args.begin(), args.end());
  const auto run = dravel_test::run_program(DRAVEL_CHECK_BINARY, all, files);
  EXPECT_EQ(status, run.status) << run.out;
  EXPECT_EQ(run.out, vorlane::check::to_utf8(run.out, false)) << "not UTF-8";
  std::istringstream in(run.out);
  ptree log;
  ASSERT_NO_THROW(boost::property_tree::read_json(in, log)) << run.out;
  check_object(log, "sarifLog", "log");
  std::size_t found = 0;
  for (const auto& r : log.get_child("runs")) found += r.second.get_child("results").size();
  EXPECT_EQ(results, found) << run.out;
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

TEST(sarif_log, holds_to_the_schema_for_an_error_without_a_place) {
  check_log({"missing.oil"}, {}, 1, 1);
}

}  // namespace
