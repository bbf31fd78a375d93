#pragma once
// The value of one hexadecimal digit, for every character type the parsers
// read (a negative char widens to a value that is no digit).

namespace orvel {

constexpr int HexDigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return int(c - U'0');
  if (c >= U'a' && c <= U'f') return int(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return int(c - U'A') + 10;
  return -1;
}

}  // namespace orvel
