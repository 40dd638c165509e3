// The mini-games at the phone's real size (1080×1920): a frame of dragging a piece over the
// fullest shadow level, and the press on a colour-by-numbers shape (hit test and colouring).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/minigames/ShapeControlle.h"
#include "engine/render/Camera.h"
#include "engine/ui/PolygonCollider2D.h"
#include "tests/minigames/MiniGameRig.h"

namespace {

void Report(const std::string& why) { std::fprintf(stderr, "mini-game bench: %s\n", why.c_str()); }

// Level 10 (six pieces) with its first piece held by a finger, moving a little every frame.
void BM_ShadowDragFrame(benchmark::State& state) {
  cb::test::MiniGameRig rig("Shadow", 1080, 1920);
  rig.fail = Report;
  rig.Script("tap Level_10\nwait 0.5\n");
  const cb::Vector2 from = rig.Centre("Piece_10_0");
  rig.Finger([=](cb::Input& in) { in.TouchDown(0, from); });
  rig.Frames(2);
  int step = 0;
  for (auto _ : state) {
    const float dx = (step++ % 40) * 12.0f;
    const cb::Vector2 at{from.x + dx - 240, from.y + 300 + dx * 0.5f};
    rig.Finger([=](cb::Input& in) { in.TouchMove(0, at); });
    rig.Frames(1);
  }
  if (!MatchShadowManager::instance || !MatchShadowManager::instance->isDraging) state.SkipWithError("the piece was not held");
}
BENCHMARK(BM_ShadowDragFrame)->Unit(benchmark::kMillisecond);

// The house with its wall's number chosen: a press at the wall's label finds the topmost shape
// under it among all the picture's outlines, and colours it (counters, coins, sound). The store
// is in memory here: on disk every pay-out's durable write of "Score" waits for the disk, which
// times the disk, not the game.
void BM_NumbersTapShape(benchmark::State& state) {
  cb::test::MiniGameRig rig("Coloting By Numbers", 1080, 1920, true);
  rig.fail = Report;
  rig.Script("tap SelectImage_0\nwait 0.3\ntap Number_2\nwait 0.1\n");
  CBManager& game = *CBManager::instance;
  cb::GameObject* part = rig.engine().Find("Part_2_0");
  if (!part || !game.mainCamera) return state.SkipWithError("no wall");
  const cb::Vector2 screen = game.mainCamera->WorldToScreenPoint(part->child(0)->transform().position()).xy();
  cb::Input* input = cb::GetInput(rig.engine());
  input->MouseMove(screen);
  int n = 0;
  for (auto _ : state) {
    // The hit test as the event system makes it: every enabled outline under the point, topmost wins.
    const cb::Vector2 world = game.mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    ShapeControlle* hit = nullptr;
    int best = -1;
    for (ShapeControlle* s : game.shapeControlles) {
      cb::PolygonCollider2D* c = s->collider();
      if (c->isActiveAndEnabled() && c->OverlapPoint(world) && c->SortingOrder() > best) {
        best = c->SortingOrder();
        hit = s;
      }
    }
    if (hit) hit->OnMouseDown();
    state.PauseTiming();
    if (!hit || !hit->Colored) state.SkipWithError("the wall was not coloured");
    // Back to waiting for the next press, with the picture unfinished.
    hit->ResetShape();
    hit->SelectShape(true);
    game.selectedID = 2;
    game.shapeInfos[2] = 2;
    game.incoloredShape = 5;
    if (++n % 64 == 0) rig.Frames(1);  // lets the flying coins land
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NumbersTapShape)->Unit(benchmark::kMicrosecond);

}  // namespace
