// A frame with nothing to do allocates nothing: the colouring page with glitter twinkling on it
// (its twinkle steps included) and the open book, through the real app, their allocations on the
// main thread counted frame after frame. The test binary's operator new counts, on the thread
// that asks for it, while a counter is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/canvas/DrawManager.h"
#include "tests/support/AppRig.h"

namespace {
thread_local int tCounting = 0;
thread_local size_t tAllocations = 0;

void* Allocate(std::size_t n) {
  if (tCounting) ++tAllocations;
  return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace cb::test {
namespace {

// Allocations of this thread while `frames` frames run.
size_t AllocationsOver(AppRig& rig, int frames) {
  tAllocations = 0;
  ++tCounting;
  rig.Frames(frames);
  --tCounting;
  return tAllocations;
}

TEST(IdleFrames, AGlitterPageLeftAloneAllocatesNothing) {
  AppRig rig("Coloring", 270, 480, 0, 5);
  ASSERT_TRUE(rig.RunUntil([] { return DrawManager::instance && DrawManager::instance->StarDrawing; }));
  ASSERT_EQ(rig.RunScript("tap Color_2\ntap-at 15 100\nwait 2.5\n"), 0);
  rig.Frames(60);  // buffers of the first twinkle steps made
  EXPECT_EQ(AllocationsOver(rig, 120), 0u);
  EXPECT_GT(rig.renderer().framesPartial(), 0u);  // it did twinkle meanwhile
}

TEST(IdleFrames, TheOpenBookLeftAloneAllocatesNothing) {
  AppRig rig("", 270, 480);
  ASSERT_EQ(rig.RunScript("wait 2\ntap ValiderPrivacyPolicy\ntap ColorBook\nwait 2\n"), 0);
  EXPECT_EQ(AllocationsOver(rig, 60), 0u);
}

}  // namespace
}  // namespace cb::test
