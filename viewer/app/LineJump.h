#pragma once
// The rules of Go to Line and Go to Address without a window: the integer
// forms the fields accept, the line field's key filter, the range texts and
// the checks that keep a dialog open.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel {

// An integer as the fields accept it: leading spaces, an optional sign,
// then decimal digits, or hexadecimal digits after "0x", "0X", "x", "X" or
// "$"; nothing may follow. bits (32 or 64) limits the value: decimal within
// the signed range, hexadecimal up to all bits set (read as two's
// complement, so "$FFFFFFFF" is -1 in 32 bits). False when text is not such
// an integer.
bool ParseFieldInteger(std::u16string_view text, int bits, int64_t& value);

// The line field's key filter: a typed space, tab or printable ASCII
// character other than a digit is discarded; digits, control keys, DEL and
// everything above 127 pass.
bool GotoKeyAccepted(char16_t c);

// "Range: 1 - 3456".
std::u16string GotoRangeText(int32_t rowCount);
// The line field's value, or -1 when it is not a 32-bit integer.
int32_t GotoLineValue(std::u16string_view text);
// Whether the line dialog may close with value (0 .. rowCount).
bool GotoLineValid(int32_t value, int32_t rowCount);

// "Range: 0x00000000 - 0x0001F000" (at least eight digits).
std::u16string AddressRangeText(uint64_t fileSize);
enum class TAddressCheck { Ok, NotANumber, OutOfRange };
// Reads the address field. An address is accepted up to the file size
// itself; both are compared unsigned, so a negative entry is out of range.
TAddressCheck CheckAddress(std::u16string_view text, uint64_t fileSize, uint64_t& address);
// The text of the conversion error for a field that holds no integer.
std::u16string NotAnIntegerText(std::u16string_view text);

}  // namespace orvel
