/*
 * Runs HTTP and file requests against a local server thread, a refusing port and files in a
 * scratch folder, and checks their results, timing and limits. Get starts a request, and polling
 * with a frame number moves it on until it is done; the tests choose those numbers, so they can
 * repeat a frame or step to the next. A completed request leaves a line in the trace file, which
 * the tests read back. The caller holds the request by shared pointer, and dropping the last one
 * cancels it.
 */
#include "engine/core/WebRequest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "tests/core/ScratchFolder.h"
#include "tests/core/TestServer.h"

namespace cb {

namespace {

using test::RefusingPort;

// The answers the tests below ask for; anything else is a 404 "missing".
class TestServer : public test::TestServer {
 public:
  // The base constructor has already started the server thread when these paths are added, which
  // is why Serve takes the lock that the thread looks replies up under.
  explicit TestServer(bool silent = false) : test::TestServer(silent) {
    Serve("/hello", {200, "hello body", ""});
    // The target has no host, so the client must resolve it against the first URL and ask again to
    // get "hello body".
    Serve("/moved", {302, "", "Location: /hello\r\n"});
  }
};

class WebRequestTest : public ::testing::Test {
 protected:
  WebRequestTest() : trace_(time_), log_(&trace_), requests_(log_, trace_) {
    trace_.Open(folder_ / "trace.jsonl");
    log_.SetEchoToStderr(false);
  }

  // Moves frames on, a few milliseconds apart, until the request is done; returns the frame it
  // completed on. Bounded, so a fault can fail the test but never hang it.
  int64_t RunUntilDone(const WebRequest& request) {
    // 3000 steps of at least 3 ms make 9 s or more, which outlasts the 5 s timeout most tests
    // pass.
    for (int step = 0; step < 3000; ++step) {
      auto before = std::chrono::steady_clock::now();
      requests_.Poll(frame_);
      // Times the poll alone, without the sleep, so it shows how long a request held up a frame.
      longestPoll_ = std::max(longestPoll_, std::chrono::steady_clock::now() - before);
      if (request.isDone()) return frame_;
      ++frame_;
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ADD_FAILURE() << request.url() << " never completed";
    return frame_;
  }

  // Frames without waiting for anything; for requests that are meant to stay unfinished.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
      requests_.Poll(frame_++);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  }

  // Reads the file while the trace still has it open. A line written halfway would make the parser
  // throw.
  std::vector<nlohmann::json> TraceLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  // Declaration order is construction order: the folder must exist before the trace opens a file
  // in it, and the time, trace and log must be there for the members below that take them.
  // Destruction runs backwards, so the folder goes last.
  test::ScratchFolder folder_;
  Time time_;
  Trace trace_;
  Log log_;
  WebRequests requests_;
  int64_t frame_ = 1;
  std::chrono::steady_clock::duration longestPoll_{};
};

}  // namespace

TEST_F(WebRequestTest, ResultsOfEachKindOfAnswer) {
  TestServer server;
  TestServer silent(/*silent=*/true);
  RefusingPort refusing;
  ASSERT_TRUE(files::CreateFolders(folder_ / "a b"));
  // The length is given because of the zero byte inside; without it the string would end after 6
  // of its 10 bytes.
  const std::string drawing("\x89PNG\r\n\0 ok", 10);
  ASSERT_TRUE(files::WriteBytes(folder_ / "a b/Ad Info.txt", drawing.data(), drawing.size()));

  // The silent server gets a timeout of 0.5 s because nothing else would end that request. The
  // body is compared just for the cases where an answer arrived, which includes the 404.
  struct Case {
    std::string url;
    float timeout;
    WebResult result;
    std::string body;
  } cases[] = {
      {server.Url("/hello"), 5, WebResult::Success, "hello body"},
      {server.Url("/moved"), 5, WebResult::Success, "hello body"},
      {server.Url("/nothing"), 5, WebResult::ProtocolError, "missing"},
      {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/", 5, WebResult::ConnectionError, ""},
      {silent.Url("/hello"), 0.5f, WebResult::ConnectionError, ""},
      {files::FileUrl(folder_ / "a b/Ad Info.txt"), 5, WebResult::Success, drawing},
      {files::FileUrl(folder_ / "no such file.txt"), 5, WebResult::ConnectionError, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    int64_t startFrame = frame_;
    auto request = requests_.Get(c.url, c.timeout);
    EXPECT_EQ(requests_.PendingCount(), 1u);
    int64_t doneFrame = RunUntilDone(*request);
    // The first poll uses the frame number the request was made on, and even a local file must not
    // complete there.
    EXPECT_GT(doneFrame, startFrame);
    EXPECT_EQ(request->result(), c.result) << request->error();
    if (c.result != WebResult::ConnectionError) {
      EXPECT_EQ(request->text(), c.body);
    }
    EXPECT_EQ(request->error().empty(), c.result == WebResult::Success) << request->error();
    EXPECT_EQ(requests_.PendingCount(), 0u);
    auto line = TraceLines().back();
    EXPECT_EQ(line["event"], "request");
    EXPECT_EQ(line["url"], c.url);
    EXPECT_EQ(line["result"], WebResultName(c.result));
    // RunUntilDone leaves the counter on the frame that completed the request, so step past it
    // before the next case.
    ++frame_;
  }
}

TEST_F(WebRequestTest, ProtocolErrorNamesTheStatus) {
  TestServer server;
  auto request = requests_.Get(server.Url("/nothing"), 5);
  RunUntilDone(*request);
  EXPECT_EQ(request->responseCode(), 404);
  // This is the status line as the test server sends it.
  EXPECT_EQ(request->error(), "HTTP/1.1 404 Not Found");
}

TEST_F(WebRequestTest, AnswerAlreadyThereStillWaitsForTheNextFrame) {
  // A local file is read on the first poll; repeated polls of the same frame must not finish it.
  ASSERT_TRUE(files::WriteBytes(folder_ / "f.txt", "abc", 3));
  // Polls the frame before the request exists, so the request is made in the middle of a frame
  // already under way.
  requests_.Poll(frame_);
  auto request = requests_.Get(files::FileUrl(folder_ / "f.txt"));
  // At least 40 ms of polling gives the read ample time, so a request still unfinished is held
  // back by the frame rule and not by a slow disk.
  for (int i = 0; i < 20; ++i) {
    requests_.Poll(frame_);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(request->isDone());
  EXPECT_GT(RunUntilDone(*request), 1);
  EXPECT_EQ(request->text(), "abc");
}

TEST_F(WebRequestTest, DecoderDecidesBetweenSuccessAndDataProcessingError) {
  TestServer server;
  int runs = 0;
  auto good = requests_.Get(server.Url("/hello"), 5, [&](WebRequest& r, std::string&) {
    ++runs;
    r.payload = std::make_shared<std::string>(r.text() + "!");
    return true;
  });
  auto bad = requests_.Get(server.Url("/hello"), 5, [&](WebRequest&, std::string& error) {
    ++runs;
    error = "not a picture";
    return false;
  });
  // Returns true, so if it did run it would show both in the count and as a wrong success.
  auto notFound = requests_.Get(server.Url("/nothing"), 5, [&](WebRequest&, std::string&) {
    ++runs;
    return true;
  });
  RunUntilDone(*good);
  RunUntilDone(*bad);
  RunUntilDone(*notFound);
  EXPECT_EQ(good->result(), WebResult::Success);
  ASSERT_TRUE(good->payload);
  // The payload does not carry its type, so the reader must name the one the decoder stored.
  EXPECT_EQ(*std::static_pointer_cast<std::string>(good->payload), "hello body!");
  EXPECT_EQ(bad->result(), WebResult::DataProcessingError);
  EXPECT_EQ(bad->error(), "not a picture");
  EXPECT_EQ(notFound->result(), WebResult::ProtocolError);
  EXPECT_EQ(runs, 2) << "no decoder runs on a failed answer";
}

TEST_F(WebRequestTest, DroppingARequestCancelsIt) {
  TestServer silent(/*silent=*/true);
  auto request = requests_.Get(silent.Url("/hello"));
  auto other = requests_.Get(silent.Url("/other"));
  // Gives both connections time to open, so that the server has something to see closed.
  RunFrames(10);
  EXPECT_EQ(requests_.PendingCount(), 2u);
  request.reset();
  // The count drops with the reset itself, before another poll.
  EXPECT_EQ(requests_.PendingCount(), 1u);
  other.reset();
  EXPECT_EQ(requests_.PendingCount(), 0u);
  // The connections really go: the server sees both closed.
  for (int i = 0; i < 1000 && silent.closedByClient() < 2; ++i) RunFrames(1);
  EXPECT_EQ(silent.closedByClient(), 2);
  EXPECT_TRUE(TraceLines().empty()) << "a cancelled request never completes";
}

TEST_F(WebRequestTest, RequestsMayOutliveTheirOwner) {
  TestServer silent(/*silent=*/true);
  std::shared_ptr<WebRequest> running, finished;
  {
    WebRequests requests(log_, trace_);
    ASSERT_TRUE(files::WriteBytes(folder_ / "f.txt", "abc", 3));
    finished = requests.Get(files::FileUrl(folder_ / "f.txt"));
    // The silent server keeps this one unfinished, so it is still under way when its owner goes
    // out of scope.
    running = requests.Get(silent.Url("/hello"));
    for (int64_t frame = 1; frame < 3000 && !finished->isDone(); ++frame) {
      requests.Poll(frame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(finished->isDone());
  }
  EXPECT_FALSE(running->isDone());
  EXPECT_EQ(finished->text(), "abc");
  // Cancelling now must not reach for the owner, which is already destroyed.
  running.reset();
  finished.reset();
}

using test::Gzip;

// What is not a plain file of a fitting size fails like a missing file, and no frame waits for
// it: a FIFO would hold open() until a writer comes, a device never ends.
TEST_F(WebRequestTest, LocalReadsTakeOnlyRegularFilesWithinTheLimit) {
  ASSERT_TRUE(files::WriteBytes(folder_ / "list.txt", "0123456789", 10));
  ASSERT_EQ(mkfifo((folder_ / "fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (folder_ / "zero.png").c_str()), 0);
  // What counts is the target of a link: this one leads to a regular file and is read, while the
  // one to a device is refused.
  ASSERT_EQ(symlink((folder_ / "list.txt").c_str(), (folder_ / "link.txt").c_str()), 0);
  ASSERT_TRUE(files::CreateFolders(folder_ / "folder.png"));
  // Lets a reader stuck in open() go after a while, so a fault fails the test instead of hanging it.
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // Waits 400 × 5 ms, about 2 s, unless stopped sooner.
    for (int i = 0; i < 400 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Without O_NONBLOCK this open would itself wait for a reader. With it, the open fails at once
    // when there is none.
    int fd = open((folder_ / "fifo.png").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  });

  // The limit is inclusive: 10 bytes pass at 10 and fail at 9, with no shortened text handed out.
  struct Case {
    std::string file;
    size_t limit;
    WebResult result;
  } cases[] = {
      {"list.txt", 10, WebResult::Success},
      {"link.txt", 10, WebResult::Success},
      {"list.txt", 9, WebResult::ConnectionError},
      {"fifo.png", request_limits::kArtwork, WebResult::ConnectionError},
      {"zero.png", request_limits::kArtwork, WebResult::ConnectionError},
      {"folder.png", request_limits::kArtwork, WebResult::ConnectionError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " limit " + std::to_string(c.limit));
    // The maximum would otherwise carry over from the case before.
    longestPoll_ = {};
    auto request = requests_.Get(files::FileUrl(folder_ / c.file), 5, nullptr, c.limit);
    RunUntilDone(*request);
    EXPECT_EQ(request->result(), c.result) << request->error();
    EXPECT_EQ(request->text(), c.result == WebResult::Success ? "0123456789" : "");
    EXPECT_LT(longestPoll_, std::chrono::milliseconds(500)) << "a frame waited for the file";
  }
  // Setting the flag first spares the join the rest of the 2 s. No ASSERT may stand between the
  // thread's start and the join, since an early return would destroy a joinable thread and end the
  // program.
  stop = true;
  writer.join();
}

// The limit counts decoded bytes, so a small compressed answer that inflates without end is cut
// off as soon as it passes the limit, within one frame.
TEST_F(WebRequestTest, DownloadsStopAtTheirLimitOfDecodedBytes) {
  TestServer server;
  const std::string list(1000, 'a');
  server.Serve("/list", {200, list, ""});
  // The compressed form is far below 999 bytes, so the failure at limit 999 shows that decoded
  // bytes are counted.
  server.Serve("/small.gz", {200, Gzip(list), "Content-Encoding: gzip\r\n"});
  // 64 << 20 is 67,108,864 zero bytes, which gzip shrinks to well under a megabyte.
  server.Serve("/bomb.gz", {200, Gzip(std::string(64u << 20, '\0')), "Content-Encoding: gzip\r\n"});

  struct Case {
    std::string path;
    size_t limit;
    WebResult result;
  } cases[] = {
      {"/list", 1000, WebResult::Success},
      {"/list", 999, WebResult::ConnectionError},
      {"/small.gz", 1000, WebResult::Success},
      {"/small.gz", 999, WebResult::ConnectionError},
      {"/bomb.gz", request_limits::kList, WebResult::ConnectionError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
    longestPoll_ = {};
    auto request = requests_.Get(server.Url(c.path), 5, nullptr, c.limit);
    RunUntilDone(*request);
    EXPECT_EQ(request->result(), c.result) << request->error();
    // What arrived before the cut-off is dropped, so a caller cannot take part of a list for the
    // whole.
    EXPECT_EQ(request->text(), c.result == WebResult::Success ? list : "");
    EXPECT_LT(longestPoll_, std::chrono::milliseconds(500));
  }
}

}  // namespace cb
