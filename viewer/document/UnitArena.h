#pragma once
// Storage for many small runs of 16-bit units (line texts, style arrays)
// in large blocks, so that a document of millions of lines costs a few
// hundred allocations instead of millions, with no per-run malloc overhead.
//
// A run stays at its address until it is released. Releasing the most
// recent run of a block gives its space back; other space is given back
// when every run of its block has been released (the block is freed then).
// A zeroed arena hands out runs filled with 0; its large blocks come
// straight from mmap, so runs that are never written cost no memory.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvel {

class TUnitArena {
 public:
  explicit TUnitArena(bool Zeroed) : FZeroed(Zeroed) {}
  ~TUnitArena() { Clear(); }
  TUnitArena(const TUnitArena&) = delete;
  TUnitArena& operator=(const TUnitArena&) = delete;

  // A run of `units` 16-bit units (units > 0); throws EOutOfMemory.
  uint16_t* Alloc(size_t units) {
    TBlock* b = FCurrent;
    if (b && b->Size - b->Used >= units && b->Used == b->HighWater) {
      uint16_t* p = b->Base + b->Used;
      b->Used += units;
      b->HighWater = b->Used;
      ++b->Live;
      return p;
    }
    return AllocSlow(units);
  }
  // Gives back a run that Alloc(units) returned.
  void Release(const uint16_t* run, size_t units);
  // Keeps only the first newUnits (0 < newUnits <= units) of the run that
  // the last Alloc(units) returned, so that a run taken for the most a line
  // can need costs what it holds. Afterwards the run is a run of newUnits.
  void Trim(const uint16_t* run, size_t units, size_t newUnits) {
    TBlock* b = FCurrent;
    if (!b || run + units != b->Base + b->Used) return;
    b->Used -= units - newUnits;
    if (!FZeroed) b->HighWater = b->Used;  // nothing to clear before reuse
  }
  // Frees every block.
  void Clear();
  // Exchanges every block with Other (both must be zeroed or both not).
  void Swap(TUnitArena& Other) {
    std::swap(FBlocks, Other.FBlocks);  // FCurrent keeps pointing into the same vector buffer
    std::swap(FCurrent, Other.FCurrent);
    std::swap(FNextSize, Other.FNextSize);
  }

  // Bytes held in blocks (for tests and measurements).
  size_t GetReservedBytes() const;

 private:
  struct TBlock {
    uint16_t* Base;
    size_t Size;       // units
    size_t Used;       // units handed out from Base (runs below may be released)
    size_t HighWater;  // units past this were never handed out (0 in a zeroed arena)
    int64_t Live;      // runs not yet released
    bool Mapped;
  };

  uint16_t* AllocSlow(size_t units);
  TBlock* NewBlock(size_t units, bool filled);
  void FreeBlock(TBlock& block);
  size_t FindBlock(const uint16_t* run) const;

  bool FZeroed;
  std::vector<TBlock> FBlocks;  // sorted by Base
  TBlock* FCurrent = nullptr;   // where new runs go; points into FBlocks
  size_t FNextSize = 0;         // units of the next ordinary block
};

}  // namespace orvel
