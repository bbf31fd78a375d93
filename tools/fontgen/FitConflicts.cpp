#include "tools/fontgen/FitConflicts.h"

#include "tools/fontgen/HangulModel.h"

namespace orvel::fontgen {

std::vector<TExactConflicts> ExactConflicts(const std::vector<TGlyphBits>& syllables,
                                            const std::vector<float>& weights, const std::vector<int>& which) {
  const Model m = BuildModel(syllables);
  const std::vector<Mask> own = OwnershipMasks(m, weights);
  // The pixels syllable s needs from piece q alone, and those q must leave
  // blank for s.
  auto needs = [&](int s, int q) {
    Mask others;
    for (int r : m.pieces[size_t(s)])
      if (r >= 0 && r != q) others |= own[size_t(r)];
    return m.target[size_t(s)] & own[size_t(q)] & ~others;
  };
  auto forbids = [&](int s, int q) { return ~m.target[size_t(s)] & own[size_t(q)]; };

  std::vector<TExactConflicts> out(which.size());
  for (size_t i = 0; i < which.size(); ++i) {
    const int s = which[i];
    Mask reachable;
    for (int q : m.pieces[size_t(s)])
      if (q >= 0) reachable |= own[size_t(q)];
    out[i].Alone = (m.target[size_t(s)] & ~reachable).none();
    for (int k = 0; k < 3; ++k) {
      const int q = m.pieces[size_t(s)][size_t(k)];
      if (q < 0) continue;
      const Mask need = needs(s, q), forbid = forbids(s, q);
      for (int t : m.syllablesOf[size_t(q)])
        if (t != s && ((need & forbids(t, q)).any() || (needs(t, q) & forbid).any()))
          out[i].With[size_t(k)].push_back(t);
    }
  }
  return out;
}

}  // namespace orvel::fontgen
