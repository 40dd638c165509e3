// One rule for every service of an engine: Get<T>() is the one registered service; a missing
// service, or a second of the same type, is a fault of the set-up that stops the program with
// one line naming the type.
#include <gtest/gtest.h>

#include "app/shell/AppContent.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "tests/core/TestEngine.h"

namespace cb {
namespace {

// The fault's line goes to standard error, where the death test reads it.
EngineOptions Options() {
  EngineOptions options;
  options.prefsPath = ":memory:";
  options.logToStderr = true;
  return options;
}

TEST(Services, GetIsTheOneRegisteredServiceAndGetServiceMayBeNull) {
  std::unique_ptr<Engine> engine = test::MakeEngine();
  EXPECT_EQ(engine->GetService<Platform>(), nullptr);
  Platform& platform = engine->AddService<Platform>();
  EXPECT_EQ(&engine->Get<Platform>(), &platform);
  EXPECT_EQ(&GetPlatform(*engine), &platform);
  EXPECT_EQ(engine->GetService<Platform>(), &platform);
}

using ServicesDeathTest = ::testing::Test;

TEST_F(ServicesDeathTest, AMissingServiceStopsWithItsName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each of the old helpers reports its absence the same way (none makes or fakes one).
  EXPECT_DEATH({ Engine e(Options()); GetRenderer(e); }, "no service of type cb::Renderer");
  EXPECT_DEATH({ Engine e(Options()); GetPlatform(e); }, "no service of type cb::Platform");
  EXPECT_DEATH({ Engine e(Options()); GetLaunchOptions(e); }, "no service of type cb::LaunchOptions");
  EXPECT_DEATH({ Engine e(Options()); GetContent(e); }, "no service of type AppContent");
}

TEST_F(ServicesDeathTest, ASecondServiceOfATypeIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Engine e(Options());
        e.AddService<Platform>();
        e.AddService<Platform>();
      },
      "a second service of type cb::Platform");
}

}  // namespace
}  // namespace cb
