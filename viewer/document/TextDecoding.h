#pragma once
// The line splitters and decoders behind TOVStringList's SetTextStr,
// SetUnicodeTextStr, SetUtf8TextStr and LoadFromFile. They work on a piece
// of text at a time, so a file can be decoded while it is read.
//
// A line ends at LF or CR; after it one CR and then one LF are skipped, so
// CR LF, LF and CR end one line each and LF CR ends two. A zero byte (unit)
// neither ends a line nor the text: it is stored as U+2400 SYMBOL FOR NULL.
// A final break adds no empty line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

class TOVStringList;

namespace decode {

enum class TCodec : uint8_t {
  Ansi,  // the ANSI code page
  Utf8,  // UTF-8; malformed sequences become U+FFFD
  Utf16LE,
  Utf16BE,
  AsciiOnly,  // lines without a byte >= 0x80; stops before the first other line
};

struct TRun {
  size_t Consumed = 0;  // bytes taken (whole lines with their breaks)
  bool High = false;    // AsciiOnly: stopped at a line with a byte >= 0x80
};

// Splits the bytes [p, p + n) into lines, decodes each with codec and adds
// it to list. Unless final, a line is taken only when the byte after its
// break is present (so that CR LF is told from CR), and the rest is left
// for the next call with more bytes. For UTF-16, n counts bytes and a final
// odd byte is the low byte of a last unit. Each line is decoded straight
// into its place in the list.
TRun AddLines(TOVStringList& list, TCodec codec, const uint8_t* p, size_t n, bool final);

// UTF-8 validation with a carry between pieces: checks [p, p + n) and
// returns the number of bytes checked; what is left (at most 3 bytes) is a
// sequence cut at the end of the piece, to be checked again with the bytes
// that follow. bad is set at the first malformed sequence.
size_t CheckUtf8(const uint8_t* p, size_t n, bool& bad);

// Byte-order marks, as the decoders test them (size is the whole text's).
inline bool HasUtf16Mark(const uint8_t* p, int64_t size) {
  return size > 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF));
}
inline bool HasUtf8Mark(const uint8_t* p, int64_t size) {
  return size > 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
}

// UTF-16 without a byte-order mark, judged from the first bytes of a text
// (the caller passes at most kUtf16Window of them; whole when they are the
// whole text), in little-endian order first: at least 1% of the bytes are
// the zero bytes beside ASCII characters (at odd offsets in little endian,
// even ones in big endian), a line-feed unit in that order, no zero unit
// and no lone surrogate. The other bytes may be zeros too: characters such
// as U+AC00 (Hangul GA) have a zero low byte. Sets bigEndian for the order
// found.
constexpr size_t kUtf16Window = 64 << 10;
bool LooksLikeUtf16(const uint8_t* p, size_t n, bool whole, bool& bigEndian);

}  // namespace decode
}  // namespace orvel
