// Our half of bench/save-vs-mono: times N saves and N loads of the full player record in memory,
// exactly as the game turns the record into the bytes of "GameData.gd" and back (no disk), writes
// the record's bytes to OUT, and with IN reads another writer's file of the same record: every
// field equal, and written again the same bytes?
//   bench_save_driver N OUT [IN]
// Prints "save_us=… load_us=… save_cpu_us=… load_cpu_us=… load_allocs=… graph_load_us=…
// graph_load_allocs=… bytes=…": wall and processor time per save and per load, and heap
// allocations per load, the load being the game's own (DataSaver_BinaryFormatter::FromBytes into a
// new record, as the game's one load at start); then the same record read through a new object
// graph, as any stream in another layout is read. Then for IN one line saying what it found; exit
// status 1 when IN does not hold the full record (by either path) or does not give back its bytes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "FullRecord.h"
#include "engine/serial/NrbfReader.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/PlayerDataGraph.h"

// Every heap allocation of the process is counted (the driver is single-threaded).
namespace {
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
using Clock = std::chrono::steady_clock;

// As DataSaver_BinaryFormatter does it, into a buffer kept from one save to the next.
void Save(const Korvel::PlayerData& p, std::vector<uint8_t>& out) { Korvel::PlayerDataGraph::Write(p, out); }

// As the game reads "GameData.gd" once the file is read: into a new record.
bool Load(const std::vector<uint8_t>& bytes, Korvel::PlayerData& p, std::string& error) {
  Korvel::PlayerData fresh;
  if (Korvel::DataSaver_BinaryFormatter::FromBytes(bytes, fresh, error) !=
      Korvel::DataSaver_BinaryFormatter::LoadStatus::Loaded)
    return false;
  p = std::move(fresh);
  return true;
}

// The general path: a new object graph mapped onto the record.
bool LoadThroughGraph(const std::vector<uint8_t>& bytes, Korvel::PlayerData& p, std::string& error) {
  engine::serial::Graph graph;
  return engine::serial::NrbfReader::Read(bytes, graph, error) && Korvel::PlayerDataGraph::FromGraph(graph, p, error);
}

double Micros(Clock::duration d, long n) { return std::chrono::duration<double, std::micro>(d).count() / double(n); }

// The processor time of the whole process, in µs.
double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

int Check(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Korvel::PlayerData read, throughGraph;
  std::string error;
  if (!Load(bytes, read, error) || !LoadThroughGraph(bytes, throughGraph, error)) {
    std::printf("unreadable: %s\n", error.c_str());
    return 1;
  }
  if (!(read == korvel_bench::FullRecord()) || !(throughGraph == korvel_bench::FullRecord())) {
    std::printf("read, but it is not the full record\n");
    return 1;
  }
  std::vector<uint8_t> again;
  Save(read, again);
  const bool same = again == bytes;
  std::printf("read (straight and through a graph): every field equal; written again: %s\n",
              same ? ("the same " + std::to_string(bytes.size()) + " bytes").c_str() : "different bytes");
  return same ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: bench_save_driver N OUT [IN]\n");
    return 2;
  }
  const long n = std::atol(argv[1]);
  if (n <= 0) {
    std::fprintf(stderr, "bench_save_driver: N must be a positive count, not \"%s\"\n", argv[1]);
    return 2;
  }
  const Korvel::PlayerData record = korvel_bench::FullRecord();
  std::vector<uint8_t> bytes;
  Save(record, bytes);
  std::vector<uint8_t> out;
  Korvel::PlayerData loaded;
  std::string error;
  long check = 0;
  for (long i = 0; i < std::max(n / 10, 100L); ++i) {  // warm the caches as the other side warms its JIT
    Save(record, out);
    check += Load(bytes, loaded, error) ? loaded.credits : 0;
  }
  Clock::time_point start = Clock::now();
  double cpu = CpuMicros();
  for (long i = 0; i < n; ++i) {
    Save(record, out);
    check += long(out.size());
  }
  const double saveUs = Micros(Clock::now() - start, n);
  const double saveCpuUs = (CpuMicros() - cpu) / double(n);
  start = Clock::now();
  cpu = CpuMicros();
  const long allocationsBefore = allocations;
  for (long i = 0; i < n; ++i) {
    if (!Load(bytes, loaded, error)) {
      std::fprintf(stderr, "bench_save_driver: our own bytes do not load: %s\n", error.c_str());
      return 1;
    }
    check += loaded.levelDatas.Count();
  }
  const double loadUs = Micros(Clock::now() - start, n);
  const double loadCpuUs = (CpuMicros() - cpu) / double(n);
  const double loadAllocations = double(allocations - allocationsBefore) / double(n);
  start = Clock::now();
  const long graphBefore = allocations;
  for (long i = 0; i < n; ++i) check += LoadThroughGraph(bytes, loaded, error) ? loaded.credits : 0;
  const double graphLoadUs = Micros(Clock::now() - start, n);
  const double graphAllocations = double(allocations - graphBefore) / double(n);
  std::ofstream(argv[2], std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::printf(
      "save_us=%.3f load_us=%.3f save_cpu_us=%.3f load_cpu_us=%.3f load_allocs=%.1f graph_load_us=%.3f "
      "graph_load_allocs=%.1f bytes=%zu check=%ld\n",
      saveUs, loadUs, saveCpuUs, loadCpuUs, loadAllocations, graphLoadUs, graphAllocations, bytes.size(), check);
  return argc == 4 ? Check(argv[3]) : 0;
}
