// fontbench [FONTS_FOLDER [UNIFONT_HEX [SHEET_PNG]]]
// (defaults: build/bin/Fonts, /usr/share/unifont/unifont.hex,
// build/bench/fonts/font-contact-sheet.png)
// Composes all 11,172 Hangul syllables from FONTS_FOLDER/default.han the way
// the viewer does and compares each with Unifont's glyph: prints the share
// of pixel-identical syllables (all, and the 2,350 of KS X 1001), the mean
// and the largest number of differing pixels, and writes a contact sheet of
// composed syllables beside Unifont's.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "tools/fontgen/UnifontHex.h"
#include "viewer/bitmapfont/Codeconv.h"
#include "viewer/bitmapfont/Putbmpfont.h"

using namespace orvel;
using namespace orvel::fontgen;

namespace {

constexpr int kSyllables = 11172;

int DifferingPixels(const TBitmapGlyph& composed, const TGlyphBits& unifont) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += composed.Ink(x, y) != unifont.Ink(x, y);
  return n;
}

struct Figures {
  int identical = 0, count = 0, largest = 0;
  long differing = 0;
  void Add(int d) {
    ++count;
    identical += d == 0;
    differing += d;
    largest = std::max(largest, d);
  }
  void Print(const char* what) const {
    std::printf("%-26s %5d of %5d identical (%.1f%%), mean %.2f differing pixels, largest %d\n", what,
                identical, count, 100.0 * identical / count, double(differing) / count, largest);
  }
};

// Draws one 16 x 16 glyph at (x, y), scale pixels per dot; differing dots
// of the composed glyph in red (extra ink) or orange (missing ink).
void DrawGlyph(QImage& img, int x0, int y0, int scale, const TBitmapGlyph* composed,
               const TGlyphBits& unifont) {
  QPainter p(&img);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool want = unifont.Ink(x, y);
      const bool ink = composed ? composed->Ink(x, y) : want;
      QColor c = ink ? Qt::black : Qt::white;
      if (composed && ink && !want) c = QColor(220, 0, 0);
      if (composed && !ink && want) c = QColor(255, 170, 60);
      p.fillRect(x0 + x * scale, y0 + y * scale, scale, scale, c);
    }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Defaults: the fonts of the build this program belongs to, and the sheet
  // beside the program.
  const std::string fonts =
      argc > 1 ? argv[1]
               : std::filesystem::weakly_canonical(ProgramFolder() + "/../../bin/Fonts").string();
  const std::string hex = argc > 2 ? argv[2] : "/usr/share/unifont/unifont.hex";
  const std::string sheet = argc > 3 ? argv[3] : JoinPath(ProgramFolder(), "font-contact-sheet.png");

  std::vector<TGlyphBits> unifont;
  if (!LoadUnifontHex(hex, unifont)) {
    std::fprintf(stderr, "fontbench: cannot read %s\n", hex.c_str());
    return 1;
  }
  LoadBitmapFontsFrom(fonts, "default.han", "", "", "");
  SetAnsiCodePage(949);

  Figures all, ks;
  std::vector<int> diff(kSyllables);
  for (int s = 0; s < kSyllables; ++s) {
    const char16_t ch = char16_t(0xAC00 + s);
    diff[size_t(s)] = DifferingPixels(BitmapGlyphOfCode(SyllableToJohab(ch), true), unifont[ch]);
    all.Add(diff[size_t(s)]);
    // The KS X 1001 syllables are the ones code page 949 puts in rows 16-40.
    const uint16_t code = Ansi().code[ch];
    if (code >> 8 >= 0xB0 && code >> 8 <= 0xC8 && (code & 0xFF) >= 0xA1) ks.Add(diff[size_t(s)]);
  }
  std::printf("default.han from %s against %s\n", fonts.c_str(), hex.c_str());
  all.Print("all syllables");
  ks.Print("KS X 1001 syllables");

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

  // Contact sheet: common syllables, then the worst ones; each as composed
  // (differences marked) beside Unifont's.
  std::u16string shown =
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

  // Each entry: composed as the viewer draws it, composed with differences
  // marked, Unifont's. Above them a line of text at twice the size.
  const std::u16string sample = u"원 권 웬 눈 관 월요일 대한민국 원화 환율 괜찮은 뭔가 웃긴 회의 결과입니다";
  constexpr int kScale = 3, kCell = 16 * kScale, kEntry = 3 * kCell + 8, kGap = 10, kPerRow = 12;
  const int rows = int((shown.size() + kPerRow - 1) / kPerRow);
  const int textHeight = 2 * 16 + 2 * kGap;
  QImage img(kPerRow * (kEntry + kGap) + kGap, textHeight + rows * (kCell + kGap) + kGap, QImage::Format_RGB32);
  img.fill(QColor(200, 210, 225));
  {
    QPainter p(&img);
    p.fillRect(0, 0, img.width(), textHeight, Qt::white);
    int x = kGap;
    for (char16_t ch : sample) {
      const TBitmapGlyph g = ch == u' ' ? TBitmapGlyph{} : BitmapGlyphOfCode(SyllableToJohab(ch), true);
      for (int y = 0; y < 16; ++y)
        for (int gx = 0; gx < 16; ++gx)
          if (ch != u' ' && g.Ink(gx, y)) p.fillRect(x + gx * 2, kGap + y * 2, 2, 2, Qt::black);
      x += ch == u' ' ? 16 : 32;
    }
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    const int x = kGap + int(i % kPerRow) * (kEntry + kGap);
    const int y = textHeight + kGap + int(i / kPerRow) * (kCell + kGap);
    const TBitmapGlyph g = BitmapGlyphOfCode(SyllableToJohab(shown[i]), true);
    TGlyphBits plain;
    for (int gy = 0; gy < 16; ++gy)
      for (int gx = 0; gx < 16; ++gx)
        if (g.Ink(gx, gy)) plain.SetInk(gx, gy);
    DrawGlyph(img, x, y, kScale, nullptr, plain);
    DrawGlyph(img, x + kCell + 4, y, kScale, &g, unifont[shown[i]]);
    DrawGlyph(img, x + 2 * kCell + 8, y, kScale, nullptr, unifont[shown[i]]);
  }
  if (!img.save(QString::fromStdString(sheet))) {
    std::fprintf(stderr, "fontbench: cannot write %s\n", sheet.c_str());
    return 1;
  }
  std::printf("contact sheet: %s (composed; composed with extra ink red, missing ink orange; Unifont)\n", sheet.c_str());
  return 0;
}
