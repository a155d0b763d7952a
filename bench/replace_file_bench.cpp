// Saving a file to disk (kiv::replace_file) by its two roads: by rename, and into the file itself
// (here a file with a second name), for texts of the sizes of the session files s3200 and d16000
// (3.2 and 16 MB). Each save is synced as every save is, so the figures are the disk's as much as
// the program's.
#include "kiv/replace_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace lvtest_file::replace_file_bench {

namespace {

namespace fs = std::filesystem;

// A folder of its own in the working folder, on the disk that the benchmark is run from, and the
// user's data folder (where a save into the file itself records its copy) within it while it
// lives: never the developer's.
class BenchFolder {
public:
  BenchFolder()
      : path_M(fs::current_path() / ("lv_replace_file_bench." + std::to_string(::getpid()))) {
    fs::create_directories(path_M / "data");
    if (const char* before = std::getenv("XDG_DATA_HOME"))
      before_M = before;
    ::setenv("XDG_DATA_HOME", (path_M / "data").c_str(), 1);
  }
  ~BenchFolder() {
    if (before_M)
      ::setenv("XDG_DATA_HOME", before_M->c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(path_M, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const fs::path& path() const { return path_M; }

private:
  fs::path path_M;
  std::optional<std::string> before_M;
};

void BM_ReplaceFile(benchmark::State& bench_A, bool in_place_A, std::size_t size_A) {
  const BenchFolder folder;
  const fs::path path = folder.path() / "a.xlv";
  std::string text;
  while (text.size() < size_A)
    text += "<element><piece>struct</piece><kind>B</kind></element>\n";
  text.resize(size_A);
  kiv::replace_file(path, text);
  if (in_place_A)
    fs::create_hard_link(path, folder.path() / "b.xlv");
  for (auto _ : bench_A) {
    // Each save a text that differs from the one on disk, as a save's does.
    ++text.front();
    benchmark::DoNotOptimize(kiv::replace_file(path, text));
  }
  bench_A.counters["bytes"] = static_cast<double>(size_A);
}
BENCHMARK_CAPTURE(BM_ReplaceFile, by_rename_s3200, false, 3183158)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplaceFile, in_place_s3200, true, 3183158)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplaceFile, by_rename_d16000, false, 16063693)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplaceFile, in_place_d16000, true, 16063693)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

} // namespace lvtest_file::replace_file_bench
