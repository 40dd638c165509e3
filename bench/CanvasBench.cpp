// Canvas benchmarks on a real full-size page of the content pack.
#include <benchmark/benchmark.h>

#include "app/canvas/FloodFill.h"
#include "engine/render/Png.h"

#ifdef CRAYONBOX_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

const cb::Texture& Page() {
  static cb::TexturePtr page = [] {
    auto result = cb::LoadPng(std::string(CRAYONBOX_SOURCE_DIR) + "/content/Origine/Animals/cat.png");
    return result.texture ? result.texture : std::make_shared<cb::Texture>(1080, 1500);
  }();
  return *page;
}

constexpr float kTollerance = 100;

void BM_FloodFillBackground(benchmark::State& state) {
  const cb::Texture& page = Page();
  FloodFill fill(page.GetPixels32(), {page.width(), page.height()}, kTollerance, cb::Color::White());
  for (auto _ : state) {
    auto mask = fill.FillMask({1, 1});
    benchmark::DoNotOptimize(mask.data());
  }
}
BENCHMARK(BM_FloodFillBackground)->Unit(benchmark::kMillisecond);

#ifdef CRAYONBOX_HAVE_OPENCV
// The same search with OpenCV's floodFill, 4-connected, writing only the mask.
void BM_OpenCvFloodFill(benchmark::State& state) {
  const cb::Texture& page = Page();
  const int w = page.width(), h = page.height();
  cv::Mat light(h, w, CV_8UC1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      cb::Color32 c = page.GetPixel(x, y);
      light.at<uint8_t>(y, x) = (c.r >= kTollerance || c.g >= kTollerance || c.b >= kTollerance) ? 255 : 0;
    }
  for (auto _ : state) {
    cv::Mat mask = cv::Mat::zeros(h + 2, w + 2, CV_8UC1);
    cv::floodFill(light, mask, cv::Point(1, 1), cv::Scalar(0), nullptr, cv::Scalar(0), cv::Scalar(0),
                  4 | cv::FLOODFILL_MASK_ONLY | (255 << 8) | cv::FLOODFILL_FIXED_RANGE);
    benchmark::DoNotOptimize(mask.data);
  }
}
BENCHMARK(BM_OpenCvFloodFill)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
