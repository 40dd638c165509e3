// The routine scheduler: starts coroutines, decides when each wait is over, and destroys
// coroutine frames only when they are not running (a routine may stop itself or its owner).
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WebRequest.h"

namespace cb {

namespace {
// Runs coroutine routines over many frames. A wait is built by await_transform, stored in the
// coroutine's promise on suspension, and tested by IsReady when ResumeWaiting or ResumeEndOfFrame
// makes its pass. The thread-local currentScheduler is set while Resume runs a routine, which is
// how the awaitables find the clock. Stopping and finishing only set flags on an Entry; Sweep
// frees the frames once depth_ is back to 0.
thread_local RoutineScheduler* currentScheduler = nullptr;

int64_t CurrentFrame() { return currentScheduler ? currentScheduler->time().frameCount() : 0; }
double CurrentTime() { return currentScheduler ? currentScheduler->time().time() : 0; }
}  // namespace

RoutineScheduler* RoutineScheduler::Current() { return currentScheduler; }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // A frame has one owner at a time, so the one held here is destroyed before the other is taken
    // over, and the source is emptied so that its destructor does not destroy the same frame
    // again.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown error";
  // Rethrowing inside the active handler is the way to get at the exception's type. Once this
  // function returns, the coroutine goes to its final suspend point, so Resume sees it as done and
  // its waiters continue as after a normal end.
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (currentScheduler) currentScheduler->ReportFailure(what);
}

using Awaiter = Routine::promise_type::Awaiter;
using Kind = RoutineWait::Kind;

static RoutineWait MakeWait(Kind kind) {
  RoutineWait w;
  w.kind = kind;
  w.frame = CurrentFrame();
  return w;
}

Awaiter Routine::promise_type::await_transform(NextFrame) { return {*this, MakeWait(Kind::NextFrame)}; }

Awaiter Routine::promise_type::await_transform(EndOfFrame) {
  RoutineWait w = MakeWait(Kind::EndOfFrame);
  // Outside step 8 the end of this very frame counts; inside it, the next frame's.
  if (!(currentScheduler && currentScheduler->inEndOfFrame())) w.frame -= 1;
  return {*this, std::move(w)};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds s) {
  RoutineWait w = MakeWait(Kind::Seconds);
  // The deadline is fixed when the wait begins, so it does not drift with the frame lengths that
  // follow.
  w.until = CurrentTime() + s.seconds;
  return {*this, std::move(w)};
}

Awaiter Routine::promise_type::await_transform(WaitUntil u) {
  RoutineWait w = MakeWait(Kind::Condition);
  w.condition = std::move(u.condition);
  return {*this, std::move(w)};
}

Awaiter Routine::promise_type::await_transform(RoutineHandle h) {
  RoutineWait w = MakeWait(Kind::Routine);
  // Only the id is kept, so the awaited entry may be freed in the meantime. An empty handle has id
  // 0, which no entry uses because ids start at 1, so that wait counts as over when next checked.
  w.routine = h;
  return {*this, std::move(w)};
}

Awaiter Routine::promise_type::await_transform(std::shared_ptr<WebRequest> request) {
  RoutineWait w = MakeWait(Kind::Request);
  w.request = std::move(request);
  return {*this, std::move(w)};
}

Awaiter Routine::promise_type::await_transform(std::shared_ptr<SceneLoadOperation> load) {
  RoutineWait w = MakeWait(Kind::SceneLoad);
  w.load = std::move(load);
  return {*this, std::move(w)};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

void RoutineScheduler::ReportFailure(const std::string& what) { log_.Info("Routine stopped by an error: " + what); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  // Nothing has run yet, because a routine is created suspended. On the early return for an
  // inactive owner the parameter still owns the frame and destroys it.
  if (!routine.handle_) return {};
  if (owner && !owner->gameObject().activeInHierarchy()) {
    log_.Info("Routine not started: " + owner->gameObject().name + " is inactive");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->handle = routine.handle_;
  // The entry owns the frame from here; without this reset the parameter's destructor would
  // destroy it too.
  routine.handle_ = {};
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  // Copied before Resume, because a routine that ends at its first run is freed by the Sweep
  // below, and raw with it.
  RoutineHandle handle{raw->id};
  Resume(*raw);
  if (depth_ == 0) Sweep();
  return handle;
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  ++depth_;
  // Resumes nest when a routine starts another, so the previous scheduler is restored rather than
  // cleared.
  RoutineScheduler* previous = currentScheduler;
  currentScheduler = this;
  e.handle.resume();
  currentScheduler = previous;
  --depth_;
  e.running = false;
  if (!e.handle.done()) return;
  // Set before the loop so that IsRunning already answers false to the waiters resumed below.
  e.finished = true;
  // Whoever waits for this routine goes on in the same frame, as if the call had returned.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Entries live on the heap, so this reference survives entries_ growing when a resumed waiter
    // starts more routines.
    Entry& waiter = *entries_[i];
    const RoutineWait& w = waiter.handle.promise().wait;
    if (!waiter.finished && !waiter.stopped && !waiter.running && w.kind == Kind::Routine && w.routine.id == e.id)
      Resume(waiter);
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  // Only marks the entry, since the routine may be stopping itself and its frame is still
  // executing. Routines waiting for it are not resumed here; they find IsRunning false at their
  // next check.
  for (auto& e : entries_)
    if (e->id == handle.id) e->stopped = true;
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
  bool any = false;
  for (auto& e : entries_)
    if (e->owner == owner && !e->stopped) e->stopped = any = true;
  if (any && depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_)
    if (e->id == handle.id) return !e->finished && !e->stopped;
  return false;
}

size_t RoutineScheduler::RunningCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished && !e->stopped; });
}

bool RoutineScheduler::IsReady(const Entry& e, bool endOfFrame) const {
  const RoutineWait& w = e.handle.promise().wait;
  int64_t frame = time_.frameCount();
  // A wait begun in step 4 of frame 10 stores 9 and is over in step 8 of frame 10; one begun in
  // step 8 stores 10 and is over in frame 11.
  if (w.kind == Kind::EndOfFrame) return endOfFrame && frame > w.frame;
  if (endOfFrame) return false;
  switch (w.kind) {
    case Kind::None: return true;
    case Kind::NextFrame: return frame > w.frame;
    // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost an extra
    // frame. The frame test makes even a wait of 0 seconds last until the next frame.
    case Kind::Seconds: return frame > w.frame && time_.time() >= w.until - 1e-9;
    // An empty condition counts as met, since calling an empty std::function would throw.
    case Kind::Condition: return frame > w.frame && (!w.condition || w.condition());
    case Kind::Routine: return !IsRunning(w.routine);
    case Kind::Request: return !w.request || w.request->isDone();
    case Kind::SceneLoad: return !w.load || w.load->isDone;
    case Kind::EndOfFrame: break;
  }
  return false;
}

void RoutineScheduler::ResumeAll(bool endOfFrame) {
  // Routines started during the pass ran up to their first wait already; the index loop sees
  // them, and their waits (set this frame) keep them from running twice.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    // A running entry is one further up the call stack, and resuming a coroutine that is not
    // suspended is undefined.
    if (e.finished || e.stopped || e.running) continue;
    if (IsReady(e, endOfFrame)) Resume(e);
  }
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::ResumeWaiting() { ResumeAll(false); }

void RoutineScheduler::ResumeEndOfFrame() {
  inEndOfFrame_ = true;
  ResumeAll(true);
  inEndOfFrame_ = false;
}

void RoutineScheduler::Sweep() {
  // Destroying a frame may run destructors that stop more routines; loop until quiet.
  for (;;) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [](auto& e) { return (e->finished || e->stopped) && !e->running; });
    if (it == entries_.end()) return;
    // Taken out of the list before its frame is destroyed, so destructors that call back into the
    // scheduler find a consistent list without this entry.
    std::unique_ptr<Entry> dead = std::move(*it);
    entries_.erase(it);
    // Keeps a Stop or StopAll made by those destructors from sweeping recursively; the outer loop
    // picks up what they mark.
    ++depth_;
    if (dead->handle) dead->handle.destroy();
    --depth_;
  }
}

}  // namespace cb
