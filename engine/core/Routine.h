// Routines: work spread over frames, written as C++20 coroutines owned by a component.
//
//   Routine Fade() {
//     co_await NextFrame();
//     co_await WaitForSeconds(0.9f);
//     co_await EndOfFrame();
//     co_await WaitUntil([&] { return ready; });
//     co_await StartRoutine(Other());   // another routine, until it ends
//     co_await request;                 // a std::shared_ptr<WebRequest>, until it completes
//     co_await load;                    // a std::shared_ptr<SceneLoadOperation>, until it is done
//   }
//
// A routine runs at once up to its first wait when started; the scheduler resumes it in the
// frame step its wait belongs to. Everything is on the main thread.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cb {

class Component;
class WebRequest;
struct SceneLoadOperation;
class Time;
class Log;

// Identifies one started routine; empty (id 0) when nothing was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct NextFrame {};
struct EndOfFrame {};
// Constructors, not aggregates: the browser's compiler (clang 14) has no parenthesised
// aggregate initialisation, and routines write WaitForSeconds(0.5f).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, EndOfFrame, Condition, Routine, Request, SceneLoad };
  Kind kind = Kind::None;
  int64_t frame = 0;     // frame in which the wait began
  double until = 0;      // Seconds: app time to resume at
  std::function<bool()> condition;
  RoutineHandle routine;
  std::shared_ptr<WebRequest> request;
  std::shared_ptr<SceneLoadOperation> load;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      promise_type& promise;
      RoutineWait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) { promise.wait = std::move(wait); }
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(RoutineHandle h);
    Awaiter await_transform(std::shared_ptr<WebRequest> request);
    Awaiter await_transform(std::shared_ptr<SceneLoadOperation> load);
  };

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Runs every routine of one engine. The engine calls ResumeWaiting in frame step 4 and
// ResumeEndOfFrame in step 8.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  void ResumeWaiting();
  void ResumeEndOfFrame();

  // The time and frame clock the awaitables read.
  const Time& time() const { return time_; }
  bool inEndOfFrame() const { return inEndOfFrame_; }
  void ReportFailure(const std::string& what);
  static RoutineScheduler* Current();

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    std::coroutine_handle<Routine::promise_type> handle;
    bool running = false;
    bool stopped = false;
    bool finished = false;
  };
  bool IsReady(const Entry& entry, bool endOfFrame) const;
  void Resume(Entry& entry);
  void ResumeAll(bool endOfFrame);
  void Sweep();

  const Time& time_;
  Log& log_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  bool inEndOfFrame_ = false;
  int depth_ = 0;  // nested resumes in progress; sweeping waits until it is 0
};

}  // namespace cb
