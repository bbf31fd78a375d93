#include "viewer/document/AppendDecoder.h"

#include <cerrno>
#include <string_view>
#include <unistd.h>

#include "platform/CodePage.h"

namespace orvel {

using decode::TCodec;

namespace {

bool IsUtf16(TCodec c) { return c == TCodec::Utf16LE || c == TCodec::Utf16BE; }

// The line-break unit at byte i of p (which holds at least a unit there):
// 10, 13, or 0 for anything else.
int BreakAt(TCodec codec, const uint8_t* p, size_t i) {
  uint16_t u = p[i];
  if (codec == TCodec::Utf16LE) u = uint16_t(p[i] | p[i + 1] << 8);
  if (codec == TCodec::Utf16BE) u = uint16_t(p[i] << 8 | p[i + 1]);
  return u == 10 || u == 13 ? u : 0;
}

bool AllAscii(const TOVStringList& list) {
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    const TLineText t = list.GetText(i);
    for (size_t j = 0; j < t.size(); ++j)
      if (t[j] >= 0x80) return false;
  }
  return true;
}

bool ReadAt(int fd, uint8_t* out, size_t n, int64_t at) {
  while (n) {
    ssize_t got = ::pread(fd, out, n, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= size_t(got);
    at += got;
  }
  return true;
}

}  // namespace

void TAppendDecoder::Start(TCodec codec) {
  FCodec = codec;
  FPending.clear();
  FShownPartial = FSkipLf = false;
  FAtTextStart = true;
}

bool TAppendDecoder::StartAfterLoad(int fd, int64_t loadedBytes, const TOVStringList& list) {
  uint8_t head[3] = {};
  const bool haveHead = loadedBytes >= 3 && ReadAt(fd, head, 3, 0);
  int64_t textStart = 0;
  TCodec codec = TCodec::Ansi;
  if (list.GetEncoding() == teUnicode) {
    const bool mark = haveHead && decode::HasUtf16Mark(head, loadedBytes);
    codec = list.GetBigEndian() ? TCodec::Utf16BE : TCodec::Utf16LE;
    textStart = mark ? 2 : 0;
  } else if (list.GetEncoding() == teUtf8) {
    codec = TCodec::Utf8;
    textStart = haveHead && decode::HasUtf8Mark(head, loadedBytes) ? 3 : 0;
  } else if (AllAscii(list)) {
    // Plain ASCII so far reads the same in every encoding: the first line
    // that is not decides, as it would in a load of the whole file.
    codec = TCodec::AsciiOnly;
  }
  Start(codec);
  const size_t unit = IsUtf16(codec) ? 2 : 1;
  // A UTF-16 text's odd last byte is the start of a unit still to come.
  int64_t end = textStart + (loadedBytes - textStart) / int64_t(unit) * int64_t(unit);
  if (end <= textStart) {
    if (loadedBytes > textStart) {
      FPending.resize(size_t(loadedBytes - textStart));
      if (!ReadAt(fd, reinterpret_cast<uint8_t*>(FPending.data()), FPending.size(), textStart)) return false;
    }
    FShownPartial = list.GetCount() > 0;
    FAtTextStart = textStart == 0;
    return true;
  }
  // Back from the end to the last line break, a piece at a time.
  constexpr int64_t kPiece = 1 << 16;
  std::vector<uint8_t> piece;
  int64_t lineStart = textStart;
  int lastBreak = 0;
  for (int64_t to = end; to > textStart;) {
    const int64_t from = std::max(textStart, to - kPiece);
    piece.resize(size_t(to - from));
    if (!ReadAt(fd, piece.data(), piece.size(), from)) return false;
    int64_t i = int64_t(piece.size()) - int64_t(unit);
    for (; i >= 0; i -= int64_t(unit)) {
      if (int b = BreakAt(codec, piece.data(), size_t(i))) {
        if (from + i + int64_t(unit) == end) lastBreak = b;
        lineStart = from + i + int64_t(unit);
        break;
      }
    }
    if (i >= 0) break;
    to = from;
  }
  FSkipLf = lastBreak == 13;
  FAtTextStart = lineStart == 0;
  FPending.resize(size_t(loadedBytes - lineStart));
  if (!FPending.empty() && !ReadAt(fd, reinterpret_cast<uint8_t*>(FPending.data()), FPending.size(), lineStart))
    return false;
  FShownPartial = !FPending.empty() && list.GetCount() > 0;
  if (FPending.size() == 1 && IsUtf16(codec)) {
    // The load read an odd last byte as a unit of its own: as an LF after
    // a CR it was skipped and made no line.
    if (FPending[0] == 10 && FSkipLf) FShownPartial = false;
  }
  return true;
}

size_t TAppendDecoder::HeldBack() const {
  const auto* p = reinterpret_cast<const uint8_t*>(FPending.data());
  const size_t n = FPending.size();
  if (IsUtf16(FCodec)) return n % 2;
  if (FCodec == TCodec::AsciiOnly) return n - FirstHighByte();  // until the encoding is decided
  if (FCodec == TCodec::Utf8) {
    for (size_t k = 1; k <= 3 && k <= n; ++k) {
      const uint8_t b = p[n - k];
      if (b < 0x80) return 0;
      if (b >= 0xC0) {
        const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        return k < need ? k : 0;
      }
    }
    return 0;
  }
  // A double-byte code page: a lead byte is whole only with its trail byte,
  // paired as the decoder pairs them.
  const AnsiTables& ansi = Ansi();
  size_t i = 0;
  while (i < n) {
    if (!ansi.isLead[p[i]]) {
      ++i;
    } else if (i + 1 == n) {
      return 1;
    } else {
      i += ansi.pair[p[i] << 8 | p[i + 1]] ? 2 : 1;
    }
  }
  return 0;
}

// A load of the whole file skips a mark only when the text is longer than
// it; the shorter file may have been the mark alone, or part of it.
void TAppendDecoder::SkipLateMark() {
  const auto* p = reinterpret_cast<const uint8_t*>(FPending.data());
  const size_t n = FPending.size();
  if (FCodec == TCodec::Utf8) {
    if (n > 3 && decode::HasUtf8Mark(p, int64_t(n))) FPending.erase(0, 3);
    else if (n <= 3 && std::string_view("\xEF\xBB\xBF", n) == FPending) return;  // may still become one
  } else if (IsUtf16(FCodec)) {
    if (n <= 2) return;
    if (decode::HasUtf16Mark(p, int64_t(n))) {
      FCodec = p[0] == 0xFE ? TCodec::Utf16BE : TCodec::Utf16LE;
      FPending.erase(0, 2);
    }
  }
  FAtTextStart = false;
}

size_t TAppendDecoder::FirstHighByte() const {
  for (size_t i = 0; i < FPending.size(); ++i)
    if (uint8_t(FPending[i]) >= 0x80) return i;
  return FPending.size();
}

// Enough has come after the first byte that is not ASCII to judge it: the
// three bytes the first character's test reads, or the end of its line.
bool TAppendDecoder::CanDecide() const {
  const size_t high = FirstHighByte();
  if (high == FPending.size()) return false;
  if (FPending.size() - high > 3) return true;
  return FPending.find_first_of("\r\n", high) != std::string::npos;
}

// The first line that is not plain ASCII has come: it decides as a load of
// the whole file would (the first character's test, then whether what there
// is from here on is UTF-8; a sequence cut at the end is no fault).
void TAppendDecoder::Decide(TOVStringList& list) {
  bool bad = false;
  decode::CheckUtf8(reinterpret_cast<const uint8_t*>(FPending.data()), FPending.size(), bad);
  const bool utf8 = TOVStringList::LooksLikeUtf8(FPending.c_str()) || !bad;
  FCodec = utf8 ? TCodec::Utf8 : TCodec::Ansi;
  list.SetEncoding(utf8 ? teUtf8 : teAscii);
}

int32_t TAppendDecoder::Append(TOVStringList& list, const uint8_t* bytes, size_t n) {
  int32_t first = list.GetCount();
  if (n == 0) return first;
  FPending.append(reinterpret_cast<const char*>(bytes), n);
  if (FAtTextStart) SkipLateMark();
  const size_t unit = IsUtf16(FCodec) ? 2 : 1;
  auto* p = reinterpret_cast<const uint8_t*>(FPending.data());
  if (FSkipLf && FPending.size() >= unit) {
    FSkipLf = false;
    if (BreakAt(FCodec, p, 0) == 10) {
      FPending.erase(0, unit);
      p = reinterpret_cast<const uint8_t*>(FPending.data());
    }
  }
  if (FShownPartial) {
    list.Delete(--first);
    FShownPartial = false;
  }
  decode::TRun run = decode::AddLines(list, FCodec, p, FPending.size(), false);
  FPending.erase(0, run.Consumed);
  p = reinterpret_cast<const uint8_t*>(FPending.data());
  if (FCodec == TCodec::AsciiOnly && CanDecide()) {
    Decide(list);
    run = decode::AddLines(list, FCodec, p, FPending.size(), false);
    FPending.erase(0, run.Consumed);
    p = reinterpret_cast<const uint8_t*>(FPending.data());
  }

  // The incomplete last line, as far as it can be shown. A CR at its end
  // (waiting for a possible LF) already ends it.
  size_t show = FPending.size() - HeldBack();
  const bool cr = show >= unit && BreakAt(FCodec, p, show - unit) == 13;
  if (cr) show -= unit;
  const int32_t before = list.GetCount();
  if (show) decode::AddLines(list, FCodec, p, show, true);
  if (list.GetCount() == before && cr) list.Add(std::u16string_view());
  FShownPartial = list.GetCount() > before;
  return first;
}

}  // namespace orvel
