// Asset-table lookups per second against std::unordered_map over the same keys.
//
// Two key sets: the table linked into the program (KELVARO_FRONTEND_DIR: the
// real web-dist, or the fixture site in test builds) and a generated table of
// 782 keys shaped like the real export's paths. Every lookup is a hit; the
// keys are visited in a fixed shuffled order. At the end the ratio of the two
// is printed per key set (above 1: the asset table is faster).
//
// Then whole requests of the linked table (lookup, decode, content type): the
// typical script (the median-sized ".js"), a route ("/login", answered by
// "/login/index.html"), the start page and the mean over every script, with
// the lookup and the decode of the typical script on their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/asset_table.hpp"
#include "assets/packer/pack.hpp"
#include "assets/serve.hpp"

namespace {

using namespace kelvaro::assets;

struct KeySet {
  std::string name;
  const AssetTable* table = nullptr;
  std::vector<std::string> keys;  // lookup order
  std::unordered_map<std::string, const Entry*> map;
};

std::vector<std::string> shuffled_keys(const AssetTable& t) {
  std::vector<std::string> keys;
  t.iterate([&](const Entry& e) { keys.emplace_back(e.key); });
  std::mt19937 rng(1);
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

KeySet make_set(std::string name, const AssetTable& t) {
  KeySet s;
  s.name = std::move(name);
  s.table = &t;
  s.keys = shuffled_keys(t);
  t.iterate([&](const Entry& e) { s.map.emplace(std::string(e.key), &e); });
  return s;
}

// 782 keys like the real export: 283 scripts, 238 pages, 236 payloads, fonts...
std::vector<pack::InputFile> generated_site() {
  std::vector<pack::InputFile> files;
  std::mt19937_64 rng(7);
  auto hex = [&](int n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(d[rng() % 16]);
    return s;
  };
  std::vector<std::string> routes;
  for (int i = 0; i < 236; ++i)
    routes.push_back("/" + std::string(i % 3 ? "x" : "safar") + "/route-" + std::to_string(i) + "/" + hex(4));
  const std::vector<std::uint8_t> small = {'/', '/', ' ', 'x'};
  for (int i = 0; i < 283; ++i)
    files.push_back({"/_next/static/chunks/app/(frame)" + routes[i % 236] + "/page-" + hex(16) + ".js", small});
  for (const auto& r : routes) {
    files.push_back({r + "/index.html", small});
    files.push_back({r + "/index.txt", small});
  }
  files.push_back({"/index.html", small});
  files.push_back({"/404.html", small});
  for (int i = 0; i < 21; ++i) files.push_back({"/_next/static/media/" + hex(16) + "-s.p.woff2", small});
  files.push_back({"/_next/static/css/" + hex(16) + ".css", small});
  files.push_back({"/brand-fonts/brand-fonts.css", small});
  files.push_back({"/logo.svg", small});
  files.push_back({"/manifest.webmanifest", small});
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.key < b.key; });
  files.erase(std::unique(files.begin(), files.end(), [](auto& a, auto& b) { return a.key == b.key; }),
              files.end());
  return files;
}

void BM_AssetTable(benchmark::State& state, const KeySet* s) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s->table->find(s->keys[i]));
    if (++i == s->keys.size()) i = 0;
  }
}

void BM_UnorderedMap(benchmark::State& state, const KeySet* s) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s->map.find(s->keys[i]));
    if (++i == s->keys.size()) i = 0;
  }
}

struct Request {
  const AssetTable* table;
  std::string path;
};

// A whole request of the linked table: lookup, decompression, content type.
void BM_Serve(benchmark::State& state, const Request* r) {
  for (auto _ : state) benchmark::DoNotOptimize(serve(*r->table, r->path));
}

// The address lookup of a request alone.
void BM_Lookup(benchmark::State& state, const Request* r) {
  for (auto _ : state) benchmark::DoNotOptimize(r->table->find_address(r->path));
}

// The decode of a file alone.
void BM_Decode(benchmark::State& state, const Entry* e) {
  for (auto _ : state) benchmark::DoNotOptimize(decompress(*e));
}

// Every script in turn: one iteration serves all of them.
void BM_ServeAllScripts(benchmark::State& state, const std::vector<Request>* all) {
  for (auto _ : state)
    for (const Request& r : *all) benchmark::DoNotOptimize(serve(*r.table, r.path));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * all->size()));
}

// Collects lookups per second (one lookup per iteration) of each run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> per_second;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const double t = r.GetAdjustedRealTime();  // per iteration, in r.time_unit
      if (t <= 0) continue;
      const double rate = benchmark::GetTimeUnitMultiplier(r.time_unit) / t;
      if (r.run_type == Run::RT_Iteration)
        per_second[r.benchmark_name()] = rate;
      else if (r.aggregate_name == "median")  // with repetitions, the median wins
        per_second[r.run_name.str()] = rate;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const AssetTable linked = embedded_assets();
  const pack::OwnedTable generated(pack::pack(generated_site(), {.quality = 1}));
  const KeySet sets[] = {make_set("linked-" + std::to_string(linked.paths.entry_count), linked),
                         make_set("generated-" + std::to_string(generated.table().paths.entry_count),
                                  generated.table())};
  for (const KeySet& s : sets) {
    benchmark::RegisterBenchmark(("AssetTable/" + s.name).c_str(), BM_AssetTable, &s);
    benchmark::RegisterBenchmark(("UnorderedMap/" + s.name).c_str(), BM_UnorderedMap, &s);
  }
  // The typical script: the median by size of the linked scripts.
  std::vector<const Entry*> scripts;
  linked.iterate([&](const Entry& e) {
    if (e.key.ends_with(".js")) scripts.push_back(&e);
  });
  std::sort(scripts.begin(), scripts.end(),
            [](const Entry* a, const Entry* b) { return a->decoded_size < b->decoded_size; });
  std::vector<Request> all_scripts;
  for (const Entry* e : scripts) all_scripts.push_back({&linked, std::string(e->key)});
  const Entry* typical = scripts.empty() ? nullptr : scripts[scripts.size() / 2];
  const Request typical_request{&linked, typical ? std::string(typical->key) : ""};
  const Request route{&linked, "/login"}, start_page{&linked, "/"};
  if (typical) {
    benchmark::RegisterBenchmark("Serve/typical-script", BM_Serve, &typical_request);
    benchmark::RegisterBenchmark("Lookup/typical-script", BM_Lookup, &typical_request);
    benchmark::RegisterBenchmark("Decode/typical-script", BM_Decode, typical);
    benchmark::RegisterBenchmark("Serve/every-script", BM_ServeAllScripts, &all_scripts);
  }
  if (linked.find("/login/index.html")) benchmark::RegisterBenchmark("Serve/route-login", BM_Serve, &route);
  if (linked.find("/index.html")) benchmark::RegisterBenchmark("Serve/start-page", BM_Serve, &start_page);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto us = [&](const std::string& name) {
    const double rate = reporter.per_second[name];
    return rate > 0 ? 1e6 / rate : 0.0;
  };
  if (typical && us("Serve/typical-script") > 0) {
    std::printf("\nTypical script %s (%zu bytes, %zu compressed; median of %zu scripts):\n",
                typical_request.path.c_str(), typical->decoded_size, typical->size, scripts.size());
    std::printf("  request %.2f us (goal under 10 us): lookup %.3f us, decode %.2f us\n",
                us("Serve/typical-script"), us("Lookup/typical-script"), us("Decode/typical-script"));
    if (us("Serve/every-script") > 0)
      std::printf("  every script, mean per request: %.2f us\n", us("Serve/every-script") / all_scripts.size());
  }
  if (us("Serve/route-login") > 0) std::printf("  route /login: %.2f us\n", us("Serve/route-login"));
  if (us("Serve/start-page") > 0) std::printf("  start page /: %.2f us\n", us("Serve/start-page"));
  std::printf("\nLookups per second (hits, shuffled keys):\n");
  for (const KeySet& s : sets) {
    const double table = reporter.per_second["AssetTable/" + s.name];
    const double map = reporter.per_second["UnorderedMap/" + s.name];
    if (table > 0 && map > 0)
      std::printf("  %-14s asset table %7.1f M/s, unordered_map %7.1f M/s, ratio table/map %.2f\n",
                  s.name.c_str(), table / 1e6, map / 1e6, table / map);
  }
  benchmark::Shutdown();
  return 0;
}
