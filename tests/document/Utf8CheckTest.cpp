#include <gtest/gtest.h>

#include <string>

#include "viewer/document/TextDecoding.h"

using namespace orvel;

namespace {

// Checks Text in two pieces cut at Cut, carrying the unchecked rest as the
// file loader does; true when the whole is well-formed.
bool CheckInTwo(const std::string& text, size_t cut) {
  auto* p = reinterpret_cast<const uint8_t*>(text.data());
  bool bad = false;
  size_t done = decode::CheckUtf8(p, cut, bad);
  if (bad) return false;
  std::string rest = text.substr(done);
  size_t all = decode::CheckUtf8(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), bad);
  return !bad && all == rest.size();
}

}  // namespace

TEST(Utf8Check, SequencesCutBetweenPiecesAreCheckedWhole) {
  const std::string good = "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80z";  // é 한 😀
  for (size_t cut = 0; cut <= good.size(); ++cut) EXPECT_TRUE(CheckInTwo(good, cut)) << cut;
  for (const std::string bad :
       {"a\x80", "\xC3(", "\xED\xA0\x80", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x98", "\xC1\xBF", "\xFF"}) {
    for (size_t cut = 0; cut <= bad.size(); ++cut) EXPECT_FALSE(CheckInTwo(bad, cut)) << bad << cut;
  }
}
