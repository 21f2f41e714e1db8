/*
 * Checks a feed download against a local HTTP server: transfers, request headers, cookies, failure
 * reasons, time-outs and overlapping calls. The fixture makes the Qt application and the server
 * ready before a test body runs. Each test then calls the blocking Get, which runs an event loop
 * until it has a DownloadResult. Observer callbacks, timers and even a second Get therefore run
 * inside the first call, and the last two tests rest on that nesting.
 */
#include "news/download/feed_download.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <fstream>

#include "../../local_feed_server.h"
#include "../qt_test_app.h"

namespace {

using news::DownloadResult;
using news::FeedDownload;
using Outcome = news::DownloadResult::Outcome;
using testing_support::LocalFeedServer;

// File names are appended directly, so the trailing slash must stay, and the fixture macro must
// itself end in a separator.
const std::string kFeeds = std::string(ORVANE_NEWS_FIXTURES) + "feeds/";
const std::string kFeedFile = "rss2.xml";

// Binary mode keeps line ends as they are, so the result can be compared byte for byte with a
// downloaded body. A file that cannot be opened gives an empty array.
QByteArray FeedBytes(const std::string& relative) {
  std::ifstream in(kFeeds + relative, std::ios::binary);
  return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

DownloadResult Get(FeedDownload& download, const std::string& url) {
  return download.Get(QString::fromStdString(url));
}

class FeedDownloadTest : public testing::Test {
 protected:
  // The application must exist before a test calls Get, whose event loop needs it. A failed ASSERT
  // here makes gtest skip the test body, so a server that did not start shows up as one clear
  // failure.
  void SetUp() override {
    testing_support::QtTestApp();
    ASSERT_GT(server.Port(), 0) << "the local feed server did not start";
  }
  LocalFeedServer server{kFeeds};
};

TEST_F(FeedDownloadTest, FetchesFeedsAndReportsTheTransfer) {
  FeedDownload download;
  QStringList statuses;
  std::vector<qint64> started, progress;
  int ended = 0;
  // The four callbacks go by position: status text, start with the expected size, bytes received
  // so far, end. They write to this test's locals by reference.
  download.SetObserver({[&](const QString& s) { statuses << s; },
                        [&](qint64 expected) { started.push_back(expected); },
                        [&](qint64 received) { progress.push_back(received); }, [&] { ++ended; }});
  const QByteArray expected = FeedBytes(kFeedFile);

  const auto plain = Get(download, server.Url("/files/" + kFeedFile));
  ASSERT_EQ(plain.outcome, Outcome::Ok) << plain.error.toStdString();
  EXPECT_EQ(plain.body, expected);
  EXPECT_EQ(plain.httpStatus, 200);
  // One start for one download, carrying the size of the file. A second start, or an unknown size,
  // would fail the comparison.
  EXPECT_EQ(started, (std::vector<qint64>{expected.size()}));
  ASSERT_FALSE(progress.empty());
  // Progress counts the running total, not the size of each chunk, so the last value equals the
  // whole file.
  EXPECT_EQ(progress.back(), expected.size());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(statuses.contains(QString("Connecting to 127.0.0.1")));
  EXPECT_EQ(statuses.back().toStdString(), "Done");

  // Redirects are followed; compressed answers arrive as the document; file addresses work.
  for (const std::string& path : {"/redirect/3/" + kFeedFile, "/gzip/" + kFeedFile}) {
    // The same object is used again, which also shows that a finished download leaves it ready for
    // the next.
    const auto result = Get(download, server.Url(path));
    EXPECT_EQ(result.outcome, Outcome::Ok) << path << ": " << result.error.toStdString();
    EXPECT_EQ(result.body, expected) << path;
  }
  const auto local = Get(download, "file://" + kFeeds + kFeedFile);
  EXPECT_EQ(local.outcome, Outcome::Ok) << local.error.toStdString();
  EXPECT_EQ(local.body, expected);
}

TEST_F(FeedDownloadTest, SendsTheFixedHeadersAndKeepsCookiesForTheRun) {
  FeedDownload download;
  // This address answers with the request's own headers as the body, one to a line, so the
  // searches below include the line end and thereby check the whole value.
  const auto headers = Get(download, server.Url("/headers"));
  ASSERT_EQ(headers.outcome, Outcome::Ok) << headers.error.toStdString();
  const std::string sent = headers.body.toStdString();
  EXPECT_NE(sent.find("Accept: text/html, */*\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Content-Type: text/html\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)\n"), std::string::npos)
      << sent;

  // The order matters: the first answer sets the cookie that the second address asks for, and both
  // requests go through the same object.
  EXPECT_EQ(Get(download, server.Url("/set-cookie")).outcome, Outcome::Ok);
  const auto withCookie = Get(download, server.Url("/needs-cookie"));
  EXPECT_EQ(withCookie.outcome, Outcome::Ok) << withCookie.error.toStdString();

  // Cookies belong to one FeedDownload. A new object starts without them and gets the 403, which
  // also proves that the address really checks.
  FeedDownload another;
  const auto withoutCookie = Get(another, server.Url("/needs-cookie"));
  EXPECT_EQ(withoutCookie.outcome, Outcome::Failed);
  EXPECT_EQ(withoutCookie.httpStatus, 403);
}

TEST_F(FeedDownloadTest, FailuresComeBackWithAReason) {
  struct Case {
    std::string url;
    std::string reason;
  };
  // Each reason is a part of the expected error text, not the whole of it, so the wording around
  // it may change. An address of blanks counts as no address.
  const Case cases[] = {
      {server.Url("/status/404"), "HTTP 404"},
      {server.Url("/status/500"), "HTTP 500"},
      {"http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/feed",
       "refused"},
      {"", "no address"},
      {"   ", "no address"},
      {"ftp://127.0.0.1/feed", "not a feed address"},
      {"file://" + kFeeds + "no-such-feed.xml", ""},
      // A server cannot send the download to a local file.
      {server.Url("/redirect-to/file://" + kFeeds + kFeedFile), "protocol"},
      // 50 MB: refused by its announced size, and while it streams without one.
      {server.Url("/big/50"), "larger than"},
      {server.Url("/big-unsized/50"), "larger than"},
  };
  // One object goes through the whole table, so a failure that left it busy or kept old data would
  // show in the next case.
  FeedDownload download;
  for (const auto& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    const auto result = Get(download, c.url);
    EXPECT_EQ(result.outcome, Outcome::Failed) << c.url;
    EXPECT_TRUE(result.body.isEmpty()) << c.url;
    EXPECT_NE(result.error.toStdString().find(c.reason), std::string::npos)
        << c.url << ": " << result.error.toStdString();
    // A generous limit: it catches a case that hangs or reads on to the end, without depending on
    // the speed of the machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << c.url;
  }
}

TEST_F(FeedDownloadTest, ServerThatNeverAnswersRunsIntoTheTimeOut) {
  FeedDownload download;
  download.SetTimeout(std::chrono::milliseconds(1500));
  const auto started = std::chrono::steady_clock::now();
  const auto result = Get(download, server.Url("/hang"));
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_NE(result.error.toStdString().find("within 1.5 s"), std::string::npos)
      << result.error.toStdString();
  // The lower limit shows that Get really waited and did not fail early for another reason. It
  // lies 100 ms under the time-out to allow for coarse timers.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
  EXPECT_FALSE(download.Busy());
}

TEST_F(FeedDownloadTest, DownloadCutShortByTheEndingProgramIsNoFeed) {
  FeedDownload download;
  // Stays empty if the callback never ran, which the ASSERT below tells apart from a download with
  // a wrong outcome.
  std::optional<DownloadResult> result;
  // The program is asked to end while a download starts: every local event loop returns at
  // once until the application's own loop has ended.
  QTimer::singleShot(0, qApp, [&] {
    QCoreApplication::exit();
    result = Get(download, server.Url("/delay/500/" + kFeedFile));
  });
  QCoreApplication::exec();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->outcome, Outcome::Aborted) << result->error.toStdString();
  EXPECT_TRUE(result->body.isEmpty());
  EXPECT_FALSE(download.Busy());
}

TEST_F(FeedDownloadTest, SecondDownloadEndsTheFirstWhileTimersGoOn) {
  FeedDownload download;
  // Counts how often the event loop comes round while Get blocks the caller. A Get that waited
  // without dispatching events would leave this near zero.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(10);

  std::optional<DownloadResult> second;
  std::vector<std::string> order;
  QStringList statuses;
  bool secondStarted = false;
  download.SetObserver({[&](const QString& s) { statuses << s; },
                        [&](qint64) {
                          // The second download reports its start here too. Without this flag it
                          // would schedule a third one.
                          if (secondStarted) return;
                          secondStarted = true;
                          // As navigation input would, from the event loop of the first. The
                          // second outlasts the first one's time-out, which must not turn the
                          // first into a failure of its own.
                          QTimer::singleShot(200, [&] {
                            // The second answer takes 2500 ms, longer than the 1500 ms set for the
                            // first, so it needs a limit of its own.
                            download.SetTimeout(std::chrono::seconds(30));
                            second = Get(download, server.Url("/delay/2500/" + kFeedFile));
                            order.push_back("second");
                          });
                        },
                        nullptr, nullptr});
  download.SetTimeout(std::chrono::milliseconds(1500));
  // Timeline: the second starts about 200 ms after the first one's start report and takes 2500 ms,
  // so about 2700 ms pass, well beyond the first one's 1500 ms.
  const auto first = Get(download, server.Url("/slow"));
  order.push_back("first");

  EXPECT_EQ(first.outcome, Outcome::Aborted) << first.error.toStdString();
  EXPECT_TRUE(first.body.isEmpty());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->outcome, Outcome::Ok) << second->error.toStdString();
  EXPECT_EQ(second->body, FeedBytes(kFeedFile));
  // The second Get runs on top of the first one's event loop, so the first cannot return until the
  // timer callback has finished.
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  // The aborted one leaves no trace in the status line.
  EXPECT_EQ(statuses.back().toStdString(), "Done") << statuses.join(" | ").toStdString();
  // At 10 ms a tick, some 2.7 s would allow about 270. The low limit keeps the test steady on a
  // loaded machine.
  EXPECT_GT(ticks, 5);
  EXPECT_FALSE(download.Busy());
}

}  // namespace
