#pragma once
// The ANSI code page: the 8-bit code page of text files and bitmap-font
// codes, a setting ([Option] CodePage, default 949). Conversion is
// table-driven: the tables are built once per code page through ICU, so hot
// paths (decoding files, measuring and drawing characters) never call ICU.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel {

constexpr int kDefaultCodePage = 949;

struct AnsiTables {
  int codePage = 0;
  // Decoding. A byte b that is not a lead byte is the unit single[b]. A lead
  // byte L followed by T is the unit pair[L << 8 | T] when that is not 0;
  // when it is 0 the lead byte alone becomes U+FFFD and T is read again.
  bool isLead[256] = {};
  char16_t single[256] = {};
  char16_t pair[65536] = {};
  // Encoding. Each UTF-16 unit takes byteCount[u] bytes (1 or 2) and has the
  // code code[u] (a byte, or lead << 8 | trail). Units the code page cannot
  // represent are '?' (one byte).
  uint8_t byteCount[65536] = {};
  uint16_t code[65536] = {};
};

// Switches the ANSI code page. Returns false (and keeps the current one) for
// a code page ICU does not know or whose characters take more than two bytes.
bool SetAnsiCodePage(int codePage);
int GetAnsiCodePage();

// The tables of the current code page (built on first use).
const AnsiTables& Ansi();

// The encoding of one unit, Ansi().byteCount[u] bytes (1 or 2) with the code
// Ansi().code[u]: returns the byte count and sets code. While the tables are
// not built yet the unit is converted on its own, so that a question about
// one character (is this text UTF-8?) does not cost the building of them all.
int AnsiCodeOf(char16_t u, uint16_t& code);
// That conversion on its own for codePage; false when codePage cannot be the
// ANSI code page (SetAnsiCodePage would refuse it).
bool ConvertOneUnit(int codePage, char16_t u, int& count, uint16_t& code);

// Decodes n bytes (no terminator needed) into out, which must have room for n
// units; returns the number of units written.
size_t AnsiDecode(const unsigned char* bytes, size_t n, char16_t* out);
// The same with tables the caller already holds (a decoder's hot loop).
size_t AnsiDecode(const AnsiTables& tables, const unsigned char* bytes, size_t n, char16_t* out);
std::u16string AnsiToWide(std::string_view bytes);
std::string WideToAnsi(std::u16string_view text);

}  // namespace orvel
