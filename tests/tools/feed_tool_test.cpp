/*
 * Runs the orvane-feed program as a child process and checks what it promises: exit code 0 with a
 * JSON model on standard output, or 1 with a prefixed message on standard error and no output.
 * RunTool spawns the program and collects both streams and the exit code. The fixture and corpus
 * tests walk a folder tree, hold each document to one of the two outcomes and count them. The
 * other tests compare exact values, for a local file, for the same file fetched over HTTP, and for
 * a title that needs shortening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "../news/local_feed_server.h"
#include "../support/outside_corpus.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kTool = std::string(ORVANE_BIN_DIR) + "orvane-feed";
const std::string kFeeds = std::string(ORVANE_NEWS_FIXTURES) + "feeds/";
const std::string kCorpusFeeds = testing_support::CorpusPath("feeds/");

// The exit code stays -1 when the pipes or the process could not be made, so no expected code
// matches by accident.
struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

// Reads until end of file, which comes only once every write end of the pipe is closed; the caller
// must have closed its own copy first. Closes `fd` as well.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, n);
  ::close(fd);
  return text;
}

// Runs the tool; its error text is one short line, so reading the output first cannot stall.
ToolRun RunTool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {kTool};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The pointers are taken only after `argv` is complete, since growing the vector could move the
  // strings. The closing null ends the list for posix_spawn.
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  pid_t pid = 0;
  ToolRun run;
  const bool spawned = posix_spawn(&pid, kTool.c_str(), &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  run.out = ReadAll(out[0]);
  run.err = ReadAll(err[0]);
  if (spawned) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A tool killed by a signal gets 128 plus the signal number, as a shell reports it: signal 11
    // gives 139, which no test takes for a clear error.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return run;
}

// Notes, licences and JSON files may lie beside the feeds; whatever else is a regular file counts
// as a feed, whatever its extension.
bool IsFeedDocument(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::string extension = path.extension().string();
  return fs::is_regular_file(path) && extension != ".json" && extension != ".md" &&
         extension != ".txt" && name.rfind("LICENSE", 0) != 0;
}

// A failed ASSERT here ends only this helper, so the caller goes on to its next document.
void ExpectFeedModel(const json& model, const std::string& context) {
  static const std::regex kUtc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  for (const char* key : {"kind", "version", "title", "description", "link", "date"})
    EXPECT_TRUE(model.contains(key) && model[key].is_string()) << context << " " << key;
  const std::string kind = model.value("kind", "");
  EXPECT_TRUE(kind == "rss" || kind == "rdf" || kind == "atom" || kind == "itunes") << context;
  ASSERT_TRUE(model.contains("items") && model["items"].is_array()) << context;
  for (const auto& item : model["items"]) {
    for (const char* key : {"Title", "Link", "Description", "PubDate", "TitleText"})
      EXPECT_TRUE(item.contains(key) && item[key].is_string()) << context << " " << key;
    // The default "?" is neither empty nor a UTC time, so an item without a PubDate fails the
    // check below; an empty date is allowed.
    const std::string date = item.value("PubDate", "?");
    EXPECT_TRUE(date.empty() || std::regex_match(date, kUtc)) << context << " " << date;
  }
}

// Runs the tool on every feed document under `folder`; counts the models and the errors.
void ExpectModelOrClearError(const std::string& folder, int& models, int& errors) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!IsFeedDocument(entry.path())) continue;
    const std::string file = entry.path().string();
    const ToolRun run = RunTool({file});
    if (run.exitCode == 0) {
      ++models;
      // With exceptions off, malformed output becomes a discarded value, so the failure can name
      // the file.
      const json model = json::parse(run.out, nullptr, false);
      ASSERT_FALSE(model.is_discarded()) << file;
      ExpectFeedModel(model, file);
    } else {
      ++errors;
      EXPECT_EQ(run.exitCode, 1) << file;
      EXPECT_TRUE(run.out.empty()) << file;
      EXPECT_EQ(run.err.rfind("orvane-feed: " + file + ": ", 0), 0u) << run.err;
      // The prefix takes 13 characters and the ": " after the file name 2 more, so a size above
      // file.size() + 16 leaves at least two characters of message; a lone line break is not
      // enough.
      EXPECT_GT(run.err.size(), file.size() + 16) << run.err;
    }
  }
}

TEST(FeedTool, EveryFixtureFeedGivesAModelOrAClearError) {
  int models = 0, errors = 0;
  ExpectModelOrClearError(kFeeds, models, errors);
  // Every fixture is a feed but the HTML page.
  EXPECT_EQ(errors, 1);
  // This counts every direct entry of the folder, so a note or licence added there would break the
  // equality although the run skips it.
  EXPECT_EQ(models, static_cast<int>(std::distance(fs::directory_iterator(kFeeds),
                                                   fs::directory_iterator())) - 1);
}

TEST(FeedTool, EveryCorpusFeedGivesAModelOrAClearError) {
  if (!testing_support::CorpusPresent(kCorpusFeeds))
    GTEST_SKIP() << testing_support::NoCorpus(kCorpusFeeds);
  int models = 0, errors = 0;
  ExpectModelOrClearError(kCorpusFeeds, models, errors);
  // Most of the corpus is well-formed feeds; the rest is broken on purpose.
  EXPECT_GT(models, 300);
  EXPECT_GT(errors, 20);
}

TEST(FeedTool, PrintsTheModelOfAFileOrAnAddress) {
  const ToolRun run = RunTool({kFeeds + "rss2.xml"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json model = json::parse(run.out);
  EXPECT_EQ(model["kind"], "rss");
  EXPECT_EQ(model["version"], "2.0");
  EXPECT_EQ(model["title"], "Fixture Channel");
  EXPECT_EQ(model["date"], "Mon, 01 Mar 2021 08:00:00 GMT");
  ASSERT_EQ(model["items"].size(), 2u);
  EXPECT_EQ(model["items"][0]["PubDate"], "2021-03-01T08:30:00Z");
  EXPECT_EQ(model["items"][0]["Link"], "http://fixture.example/items/1");

  testing_support::LocalFeedServer server(kFeeds);
  ASSERT_GT(server.Port(), 0);
  const ToolRun fetched = RunTool({server.Url("/files/rss2.xml")});
  EXPECT_EQ(fetched.exitCode, 0) << fetched.err;
  // The source must not show in the model: the fetched copy gives the same bytes as the local
  // file.
  EXPECT_EQ(fetched.out, run.out);

  const ToolRun missing = RunTool({server.Url("/status/404")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("HTTP 404"), std::string::npos) << missing.err;

  // Calling it without an argument is told apart from a feed that fails, which gives 1.
  EXPECT_EQ(RunTool({}).exitCode, 2);
}

TEST(FeedTool, TitleTextIsTheTickerLine) {
  // The temporary stream closes at the end of its statement, so the file is complete before the
  // tool runs. It is removed before the first assertion, so a failure leaves nothing behind.
  const std::string path = testing::TempDir() + "orvane-feed-long-title.xml";
  std::ofstream(path) << "<rss><channel><item><title>&lt;b&gt;" << std::string(80, 'w')
                      << "&lt;/b&gt; &amp;amp;</title></item></channel></rss>";
  const ToolRun run = RunTool({path});
  fs::remove(path);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json item = json::parse(run.out)["items"][0];
  // XML decoding undoes one level of escaping, so Title still holds the tags and "&amp;".
  // TitleText drops the tags and cuts the 80 letters to 65 plus three dots.
  EXPECT_EQ(item["Title"], "<b>" + std::string(80, 'w') + "</b> &amp;");
  EXPECT_EQ(item["TitleText"], std::string(65, 'w') + "...");
  EXPECT_EQ(item["PubDate"], "");
}

}  // namespace
