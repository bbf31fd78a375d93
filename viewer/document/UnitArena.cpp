#include "viewer/document/UnitArena.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <time.h>

#include "platform/Errors.h"

namespace orvel {
namespace {

constexpr size_t kFirstBlock = 1024;       // units: small lists stay small
constexpr size_t kLargestBlock = 2 << 20;  // units (4 MiB)
// Blocks of this many units or more are mapped directly: they are returned
// to the system when freed and arrive zeroed without being touched.
constexpr size_t kMapFrom = 64 << 10;

// Large pages are asked for while they come cheap. Large pages freed a
// short while ago are made at about 25 us per MiB, against 300-450 us for
// small ones, and are given back as cheaply; but when a load has used them
// up, the next ones cost far more: 2.4 ms per MiB where the memory is
// touched for the first time under a virtual machine, and the kernel's
// compaction where it is fragmented (1 GiB of code page 949 took 3.4-4.8 s
// with large pages for every block, 2.5-2.8 s without). So the time each
// large-page block takes to be made is watched: one slower than small pages
// would have been stops the asking for the next blocks of the process,
// after which one block tries again.
constexpr size_t kHugeFrom = 1 << 20;      // units (2 MiB: one large page)
constexpr int64_t kSlowNsPerMiB = 400000;  // about what small pages cost
constexpr int kBlocksAfterSlow = 64;
std::atomic<int> smallBlocksLeft{0};

bool WantHuge() {
  int left = smallBlocksLeft.load(std::memory_order_relaxed);
  while (left > 0)
    if (smallBlocksLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return false;
  return true;
}

int64_t NowNs() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Asks for large pages and makes them at once; false when that was slow.
bool MakeHuge(void* p, size_t bytes) {
#if defined(MADV_HUGEPAGE) && defined(MADV_POPULATE_WRITE)
  const int64_t start = NowNs();
  ::madvise(p, bytes, MADV_HUGEPAGE);
  if (::madvise(p, bytes, MADV_POPULATE_WRITE) != 0) return false;
  return (NowNs() - start) * int64_t(1 << 20) <= kSlowNsPerMiB * int64_t(bytes);
#else
  (void)p;
  (void)bytes;
  return false;
#endif
}

}  // namespace

uint16_t* TUnitArena::AllocSlow(size_t units) {
  TBlock* b = FCurrent;
  if (b && b->Size - b->Used >= units) {  // only the zeroing is missing
    uint16_t* p = b->Base + b->Used;
    size_t dirty = std::min(units, b->HighWater - b->Used);
    if (FZeroed) std::memset(p, 0, dirty * 2);
    b->Used += units;
    b->HighWater = std::max(b->HighWater, b->Used);
    ++b->Live;
    return p;
  }
  // A run larger than half an ordinary block gets a block of its own, and
  // the current block stays current for the runs that follow.
  size_t next = std::max(FNextSize, kFirstBlock);
  bool own = units > next / 2 && units > kFirstBlock;
  // Only an ordinary block of texts is sure to be filled: a block of its
  // own holds the room for one line, which may be far larger than the line.
  TBlock* nb = NewBlock(own ? units : std::max(next, units), !own && !FZeroed);
  if (!own) {
    FNextSize = std::min(next * 2, kLargestBlock);
    FCurrent = nb;
  }
  nb->Used = nb->HighWater = units;
  nb->Live = 1;
  return nb->Base;
}

TUnitArena::TBlock* TUnitArena::NewBlock(size_t units, bool filled) {
  TBlock nb{nullptr, units, 0, 0, 0, units >= kMapFrom};
  if (nb.Mapped) {
    // A block of texts is filled at once, so its pages are made in one call
    // rather than one fault each.
    const bool huge = filled && units >= kHugeFrom && WantHuge();
    const int populate = filled && !huge ? MAP_POPULATE : 0;
    void* p = ::mmap(nullptr, units * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (p == MAP_FAILED) throw EOutOfMemory();
    if (huge && !MakeHuge(p, units * 2)) smallBlocksLeft.store(kBlocksAfterSlow, std::memory_order_relaxed);
    nb.Base = static_cast<uint16_t*>(p);
  } else {
    nb.Base = static_cast<uint16_t*>(FZeroed ? std::calloc(units, 2) : std::malloc(units * 2));
    if (!nb.Base) throw EOutOfMemory();
  }
  const uint16_t* current = FCurrent ? FCurrent->Base : nullptr;
  auto at = std::upper_bound(FBlocks.begin(), FBlocks.end(), nb.Base,
                             [](const uint16_t* p, const TBlock& b) { return p < b.Base; });
  try {
    at = FBlocks.insert(at, nb);
  } catch (...) {
    FreeBlock(nb);
    throw EOutOfMemory();
  }
  if (current) FCurrent = &FBlocks[FindBlock(current)];
  return &*at;
}

void TUnitArena::FreeBlock(TBlock& block) {
  if (block.Mapped) ::munmap(block.Base, block.Size * 2);
  else std::free(block.Base);
  block.Base = nullptr;
}

size_t TUnitArena::FindBlock(const uint16_t* run) const {
  auto at = std::upper_bound(FBlocks.begin(), FBlocks.end(), run,
                             [](const uint16_t* p, const TBlock& b) { return p < b.Base; });
  return size_t(at - FBlocks.begin()) - 1;
}

void TUnitArena::Release(const uint16_t* run, size_t units) {
  if (!run) return;
  size_t i = FindBlock(run);
  TBlock& b = FBlocks[i];
  if (run + units == b.Base + b.Used) b.Used -= units;  // the newest run
  if (--b.Live > 0) return;
  if (&b == FCurrent) {
    b.Used = 0;
    return;
  }
  const uint16_t* current = FCurrent ? FCurrent->Base : nullptr;
  FreeBlock(b);
  FBlocks.erase(FBlocks.begin() + ptrdiff_t(i));
  if (current) FCurrent = &FBlocks[FindBlock(current)];
}

void TUnitArena::Clear() {
  for (TBlock& b : FBlocks) FreeBlock(b);
  FBlocks.clear();
  FCurrent = nullptr;
  FNextSize = 0;
}

size_t TUnitArena::GetReservedBytes() const {
  size_t n = 0;
  for (const TBlock& b : FBlocks) n += b.Size * 2;
  return n;
}

}  // namespace orvel
