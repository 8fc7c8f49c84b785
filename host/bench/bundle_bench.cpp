// Times answering each page document against a bare one-shot Brotli decode
// of the same stream, and the lookup of a formed key; prints the ratios and
// the allocations made per lookup.
#include <benchmark/benchmark.h>
#include <brotli/decode.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "bundle/answer.hpp"
#include "bundle/bundle.hpp"
#include "lib/config.hpp"

namespace {
std::atomic<std::size_t> allocations{0};
}

// Every allocation of the program is counted, so a lookup that allocated
// would show it.
// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

namespace {

using tarnwick::bundle::Bundle;
using tarnwick::bundle::embeddedBundle;
using tarnwick::bundle::Entry;

const Entry& entryFor(const std::string& key) { return *embeddedBundle().find(key); }

std::size_t plainSize(const Entry& entry) { return embeddedBundle().read(entry.key)->size(); }

long pageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;  // NOLINT(cppcoreguidelines-pro-type-union-access)
}

// Fresh memory costs a page fault per page, which is most of the price of a
// decode on some machines; each run shows how many it took.
class FaultCounter {
 public:
  explicit FaultCounter(benchmark::State& state) : state_(state), start_(pageFaults()) {}
  FaultCounter(const FaultCounter&) = delete;
  FaultCounter& operator=(const FaultCounter&) = delete;
  FaultCounter(FaultCounter&&) = delete;
  FaultCounter& operator=(FaultCounter&&) = delete;
  ~FaultCounter() {
    state_.counters["faults_per_op"] = benchmark::Counter(
        static_cast<double>(pageFaults() - start_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  long start_;
};

// A cold run gives the memory freed by the last iteration back to the system
// first (outside the timing), as a page that answers each document once per
// start sees it; a warm run reuses what the allocator kept. main() holds
// glibc's trimming back so that "warm" means warm for both contenders: by
// default the growing answer buffer tips the heap top over the trim threshold
// and pays fresh page faults on every iteration, while the bare decode's
// fixed-size buffer does not, which would time the allocator, not the decode.
enum class Heap { warm, cold };

constexpr int keptHeapBytes = 64 << 20;
constexpr int repetitions = 10;

void settle(benchmark::State& state, Heap heap) {
  if (heap == Heap::cold) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
  }
}

void answerDocument(benchmark::State& state, const std::string& key, Heap heap) {
  const std::string url = std::string(tarnwick::config::pageOrigin) + key;
  const FaultCounter faults(state);
  for (auto _ : state) {
    settle(state, heap);
    auto response = tarnwick::bundle::answer(embeddedBundle(), tarnwick::config::pageOrigin, url);
    benchmark::DoNotOptimize(response.body.bytes().data());
  }
}

void bareDecode(benchmark::State& state, const std::string& key, Heap heap) {
  const Entry& entry = entryFor(key);
  const std::size_t size = plainSize(entry);
  const FaultCounter faults(state);
  for (auto _ : state) {
    settle(state, heap);
    const auto plain =
        std::make_unique_for_overwrite<std::uint8_t[]>(size);  // NOLINT(*-avoid-c-arrays)
    std::size_t decoded = size;
    const auto result =
        BrotliDecoderDecompress(entry.stream.size(), entry.stream.data(), &decoded, plain.get());
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != size) {
      state.SkipWithError("the stream does not decode");
      break;
    }
    benchmark::DoNotOptimize(plain.get());
  }
}

void lookup(benchmark::State& state) {
  const Bundle& documents = embeddedBundle();
  const auto entries = documents.entries();
  // Keys formed from request paths, as answering forms them.
  std::vector<std::string> keys;
  for (const Entry& entry : entries) {
    keys.push_back(tarnwick::bundle::formKey(entry.key.substr(1)));
  }
  keys.emplace_back("/missing.js");
  std::size_t found = 0;
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    for (const std::string& key : keys) {
      const Entry* entry = documents.find(key);
      benchmark::DoNotOptimize(entry);
      found += entry != nullptr ? 1 : 0;
    }
  }
  const std::size_t made = allocations.load() - before;
  const auto lookups = state.iterations() * static_cast<benchmark::IterationCount>(keys.size());
  state.counters["allocs_per_lookup"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(lookups));
  state.counters["keys"] = static_cast<double>(keys.size());
  state.SetItemsProcessed(lookups);
  benchmark::DoNotOptimize(found);
}

// Keeps the median time per iteration of every benchmark (repeated runs
// damp this shared machine's noise) to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<std::string>& keys, const std::string& heap) const {
    std::printf("\n%-40s %12s %12s %8s  (%s heap, median CPU us)\n", "document", "answer",
                "bare decode", "ratio", heap.c_str());
    for (const std::string& key : keys) {
      const std::string run = heap + key;
      const auto answer = times_.find("answer_" + run);
      const auto bare = times_.find("bare_decode_" + run);
      if (answer == times_.end() || bare == times_.end()) {
        continue;
      }
      std::printf("%-40s %12.1f %12.1f %8.3f%s\n", key.c_str(), answer->second, bare->second,
                  answer->second / bare->second,
                  answer->second / bare->second <= 1.05 ? "" : "  > 1.05");
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, keptHeapBytes);
  mallopt(M_MMAP_THRESHOLD, keptHeapBytes);
  std::vector<std::string> keys;
  for (const Entry& entry : embeddedBundle().entries()) {
    keys.emplace_back(entry.key);
  }
  for (const auto& [heap, name] : {std::pair{Heap::warm, "warm"}, std::pair{Heap::cold, "cold"}}) {
    for (const std::string& key : keys) {
      std::string suffix(name);
      suffix += key;
      benchmark::RegisterBenchmark(("answer_" + suffix).c_str(), answerDocument, key, heap)
          ->Unit(benchmark::kMicrosecond)
          ->Repetitions(repetitions)
          ->ReportAggregatesOnly(true);
      benchmark::RegisterBenchmark(("bare_decode_" + suffix).c_str(), bareDecode, key, heap)
          ->Unit(benchmark::kMicrosecond)
          ->Repetitions(repetitions)
          ->ReportAggregatesOnly(true);
    }
  }
  benchmark::RegisterBenchmark("lookup_formed_key", lookup);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(keys, "warm");
  reporter.printRatios(keys, "cold");
  benchmark::Shutdown();
  return 0;
}
