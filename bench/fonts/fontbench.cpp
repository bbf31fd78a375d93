// fontbench [FONTS_FOLDER [UNIFONT_HEX [SYLLABLE_FREQ [SHEET_PNG]]]]
// (defaults: build/bin/Fonts, /usr/share/unifont/unifont.hex,
// tools/fontgen/syllable-freq.txt, build/bench/fonts/font-contact-sheet.png)
// Composes all 11,172 Hangul syllables from FONTS_FOLDER/default.han the way
// the viewer does and compares each with Unifont's glyph: prints the share
// of pixel-identical syllables (all, the 2,350 of KS X 1001, and all weighted
// by how often they occur in the frequency table's text), the mean and the
// largest number of differing pixels, and the syllables whose differences
// cost most (occurrences x pixels) with the syllables that keep the pieces
// from drawing them exactly; writes a contact sheet of composed syllables
// beside Unifont's.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/fonts/ContactSheet.h"
#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "tools/fontgen/FitConflicts.h"
#include "tools/fontgen/HangulFit.h"
#include "tools/fontgen/SyllableCounts.h"
#include "tools/fontgen/UnifontHex.h"
#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/Putbmpfont.h"

using namespace orvel;
using namespace orvel::fontbench;
using namespace orvel::fontgen;

namespace {

template <typename Glyph>
int DifferingPixels(const Glyph& composed, const TGlyphBits& unifont) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += composed.Ink(x, y) != unifont.Ink(x, y);
  return n;
}

// Each syllable added counts weight times (1 when counting syllables,
// its occurrences when counting text).
struct Figures {
  double identical = 0, count = 0, differing = 0;
  int largest = 0;
  void Add(int d, double weight = 1) {
    if (weight == 0) return;
    count += weight;
    identical += d == 0 ? weight : 0;
    differing += d * weight;
    largest = std::max(largest, d);
  }
  void Print(const char* what) const {
    std::printf("%-26s %8.0f of %8.0f identical (%.1f%%), mean %.2f differing pixels, largest %d\n", what, identical,
                count, 100.0 * identical / count, differing / count, largest);
  }
};

std::string Syllable(int s) { return ToUtf8(std::u16string(1, char16_t(0xAC00 + s))); }

// For each syllable of the list, the piece whose other syllables keep it
// from being drawn exactly: the jamo, how often those syllables occur in
// all, and the most frequent of them.
void PrintConflicts(const std::vector<TGlyphBits>& syllables, const std::vector<double>& counts,
                    const std::vector<int>& list) {
  static const char16_t* const kJamo[3] = {u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ",
                                           u"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ",
                                           u"ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ"};
  static const char* const kRole[3] = {"initial", "vowel", "final"};
  std::printf("what keeps them from being exact (the syllables sharing a piece that need it drawn otherwise):\n");
  const std::vector<TExactConflicts> conflicts = ExactConflicts(syllables, FitWeights(counts), list);
  for (size_t i = 0; i < list.size(); ++i) {
    const int s = list[i];
    const THangulParts p = HangulParts(SyllableToJohab(char16_t(0xAC00 + s)));
    const int index[3] = {p.Initial, p.Vowel, p.Final}, set[3] = {p.InitialSet, p.VowelSet, p.FinalSet};
    std::printf("  %s %6.0f:%s", Syllable(s).c_str(), counts[size_t(s)],
                conflicts[i].Alone ? "" : " not even alone;");
    for (int k = 0; k < 3; ++k) {
      std::vector<int> with = conflicts[i].With[size_t(k)];
      double total = 0;
      for (int t : with) total += counts[size_t(t)];
      if (total == 0) continue;
      std::stable_sort(with.begin(), with.end(), [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });
      std::printf(" %s %s set %d against %.0f (", kRole[k], ToUtf8(std::u16string(1, kJamo[k][index[k] - 1])).c_str(),
                  set[k], total);
      for (size_t j = 0; j < std::min<size_t>(4, with.size()) && counts[size_t(with[j])] > 0; ++j)
        std::printf("%s%s %.0f", j ? ", " : "", Syllable(with[j]).c_str(), counts[size_t(with[j])]);
      std::printf(");");
    }
    std::printf("\n");
  }
}

// The share of the text drawn exactly when the fit counts only the
// syllables of the text, none of the others.
void PrintTextOnlyFit(const std::vector<TGlyphBits>& syllables, const std::vector<double>& counts) {
  const std::vector<float> weights(counts.begin(), counts.end());
  const THangulPieces pieces = FitHangulPieces(syllables, weights);
  Figures all, text;
  for (int s = 0; s < kSyllables; ++s) {
    const int d = DifferingPixels(ComposeSyllable(pieces, s), syllables[size_t(s)]);
    all.Add(d);
    text.Add(d, counts[size_t(s)]);
  }
  std::printf("fitted to the text's syllables alone (unseen ones not counted at all):\n");
  text.Print("  syllables of the text");
  all.Print("  all syllables");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Defaults: the fonts of the build this program belongs to, and the sheet
  // beside the program.
  const std::string fonts =
      argc > 1 ? argv[1] : std::filesystem::weakly_canonical(ProgramFolder() + "/../../bin/Fonts").string();
  const std::string hex = argc > 2 ? argv[2] : "/usr/share/unifont/unifont.hex";
  const std::string freq = argc > 3 ? argv[3] : ORVEL_SYLLABLE_FREQ;
  const std::string sheet = argc > 4 ? argv[4] : JoinPath(ProgramFolder(), "font-contact-sheet.png");

  std::vector<TGlyphBits> unifont;
  if (!LoadUnifontHex(hex, unifont)) {
    std::fprintf(stderr, "fontbench: cannot read %s\n", hex.c_str());
    return 1;
  }
  std::vector<double> counts;
  if (!LoadSyllableCounts(freq, counts)) {
    std::fprintf(stderr, "fontbench: cannot read %s\n", freq.c_str());
    return 1;
  }
  LoadBitmapFontsFrom(fonts, "default.han", "", "", "");
  SetAnsiCodePage(949);
  const std::vector<TGlyphBits> syllables(unifont.begin() + 0xAC00, unifont.begin() + 0xAC00 + kSyllables);

  Figures all, ks, text;
  std::vector<int> diff(kSyllables);
  for (int s = 0; s < kSyllables; ++s) {
    const char16_t ch = char16_t(0xAC00 + s);
    diff[size_t(s)] = DifferingPixels(BitmapGlyphOfCode(SyllableToJohab(ch), true), unifont[ch]);
    all.Add(diff[size_t(s)]);
    text.Add(diff[size_t(s)], counts[size_t(s)]);
    // The KS X 1001 syllables are the ones code page 949 puts in rows 16-40.
    const uint16_t code = Ansi().code[ch];
    if (code >> 8 >= 0xB0 && code >> 8 <= 0xC8 && (code & 0xFF) >= 0xA1) ks.Add(diff[size_t(s)]);
  }
  std::printf("default.han from %s against %s, text of %s\n", fonts.c_str(), hex.c_str(), freq.c_str());
  all.Print("all syllables");
  ks.Print("KS X 1001 syllables");
  text.Print("syllables of the text");

  // The syllables whose differences a reader meets most often.
  auto cost = [&](int s) { return counts[size_t(s)] * diff[size_t(s)]; };
  std::vector<int> costliest;
  for (int s = 0; s < kSyllables; ++s)
    if (cost(s) > 0) costliest.push_back(s);
  std::stable_sort(costliest.begin(), costliest.end(), [&](int a, int b) { return cost(a) > cost(b); });
  costliest.resize(std::min<size_t>(30, costliest.size()));
  std::printf("costliest differences (occurrences x differing pixels, share of the text):\n");
  for (size_t i = 0; i < costliest.size(); ++i) {
    const int s = costliest[i];
    std::printf("  %s %7.0f x %2d = %8.0f  (%.2f%%)%s", Syllable(s).c_str(), counts[size_t(s)], diff[size_t(s)],
                cost(s), 100.0 * counts[size_t(s)] / text.count, i % 2 ? "\n" : "   ");
  }
  if (costliest.size() % 2) std::printf("\n");
  PrintConflicts(syllables, counts, costliest);
  PrintTextOnlyFit(syllables, counts);

  // The cost of building one glyph as the viewer does for every drawn
  // character: code page look-up, Johab conversion, composition.
  constexpr int kRepeats = 200;
  unsigned sink = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < kRepeats; ++r)
    for (int s = 0; s < kSyllables; ++s) sink += BitmapGlyphOfChar(char16_t(0xAC00 + s)).Bits[r % 32];
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  std::printf("glyph of a syllable: %.1f ns (%d glyphs built, check %u)\n", ns / (kRepeats * kSyllables),
              kRepeats * kSyllables, sink % 10);

  // Contact sheet: the costliest syllables, common syllables, then the
  // worst ones.
  std::u16string shown;
  for (int s : costliest) shown.push_back(char16_t(0xAC00 + s));
  shown.resize((shown.size() + kSheetColumns - 1) / kSheetColumns * kSheetColumns, 0);
  shown +=
      u"원권웬눈관가각간갈감갑강개거건걸것게겨결경고공과광교구국군굴권귀그근글기길김"
      u"나날남내너널네녀년노놀농뇌누는늘니다단달담대더던데도동되된두둘뒤드들등디따때또뚜"
      u"라래러런렇려력령로록론료루류률르른를름리린림마만많말맞매머먹멀메며면명모목몰못무"
      u"문물뭐미민밀바박반발밤방배백버번벌범법벽변별병보복본봉부북분불뷔브비빈빛빠뻐뽀뿌"
      u"사산살삼상새색생서석선설섬성세소속손송쇄수숙순술숨쉬스슬습시식신실심십싸쌍써쏘쑤"
      u"아안알앞애야약양어억언얼엄업없엇에여역연열염영예오옥온올옹와완왜외요욕용우운울움"
      u"웃워원월웨웬위유육윤은을음응의이익인일임입있잎자작잔잘잠장재저적전절점정제져조족"
      u"존종좋좌죄주죽준줄중쥐즈즉증지직진질짐집짜째쪽찌차착찬참창채책처천철첫청체초촌총"
      u"최추축춘출춤충취츠측치친칠침카칼커컴케코콩쿠크큰클키타탁탄탈탑태터턱텐토톤통퇴투"
      u"튀트특틀티파판팔패퍼편평포폭표푸풀품프플피필하학한할함합항해핵했행향허헌험현협형"
      u"호혹혼홍화확환활황회획효후훈휘휴흐흑흔흘흥희흰히힘";
  std::vector<int> worst(kSyllables);
  for (int s = 0; s < kSyllables; ++s) worst[size_t(s)] = s;
  std::stable_sort(worst.begin(), worst.end(), [&](int a, int b) { return diff[size_t(a)] > diff[size_t(b)]; });
  for (int i = 0; i < 40; ++i) shown.push_back(char16_t(0xAC00 + worst[size_t(i)]));
  const std::u16string sample =
      u"문서 운영 원본 분류 준비 눈 완료 중요 왕 된 군 권한 대한민국 원화 환율 괜찮은 회의 결과";
  if (!WriteContactSheet(sheet, sample, shown, unifont)) {
    std::fprintf(stderr, "fontbench: cannot write %s\n", sheet.c_str());
    return 1;
  }
  std::printf(
      "contact sheet: %s (costliest first; composed; composed with extra ink red, missing ink orange; "
      "Unifont)\n",
      sheet.c_str());
  return 0;
}
