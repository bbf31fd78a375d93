#pragma once
// The requests that running viewers send each other over their local
// sockets, and the lines they answer with. Every request is one line of
// UTF-8 ended by "\n" (a "\r" before it is allowed):
//   hello      -> two lines: the window's caption, the executable's path
//   where      -> one line "X Y": the window's top-left corner
//   raise      -> "ok": the window comes to the front
//   move X Y   -> "ok": the window's top-left corner goes to (X, Y)
//                 (each within kMinCoordinate .. kMaxCoordinate)
//   close      -> "ok": the window closes as if its user closed it
// Anything else, or a line longer than kMaxRequestBytes, ends the
// connection. Answer lines are escaped (EscapeLine), so a caption or a path
// that holds a line break stays one line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// The longest request line, its end not counted.
inline constexpr size_t kMaxRequestBytes = 4096;
// The longest answer line a client reads (a caption holds one file name,
// a path at most PATH_MAX bytes, and escaping may double them).
inline constexpr size_t kMaxAnswerBytes = 16384;

// The coordinates a move may name: those of the X protocol. Anything
// beyond would overflow the window's geometry on the way (and then land in
// the settings file).
inline constexpr int32_t kMinCoordinate = -32768, kMaxCoordinate = 32767;

enum class TRequestKind { Hello, Where, Raise, Move, Close };

struct TInstanceRequest {
  TRequestKind Kind = TRequestKind::Hello;
  int32_t X = 0, Y = 0;  // Move only
  bool operator==(const TInstanceRequest&) const = default;
};

// One request line without its line end; nothing when it is not a request.
std::optional<TInstanceRequest> ParseInstanceRequest(std::string_view line);
// The line (with its "\n") that asks for request.
std::string FormatInstanceRequest(const TInstanceRequest& request);

// Cuts the bytes of one connection into lines. Feed the bytes as they come;
// Next gives each complete line once. Once a line has grown past the limit
// without its end, the reader is broken and stays so: the connection is
// to be dropped.
class TLineReader {
 public:
  explicit TLineReader(size_t maxLine) : FMaxLine(maxLine) {}
  void Feed(std::string_view bytes);
  // The next complete line without "\n" or "\r\n"; nothing when no whole
  // line is waiting (or the reader is broken).
  std::optional<std::string> Next();
  bool Broken() const { return FBroken; }

 private:
  size_t FMaxLine;
  std::string FPending;
  size_t FStart = 0;  // where the first unread line of FPending begins
  bool FBroken = false;
};

// Answer lines: "\" becomes "\\", a line feed "\n", a carriage return "\r".
std::string EscapeLine(std::string_view text);
std::string UnescapeLine(std::string_view line);

// A socket's name in the registry folder is its viewer's process id in
// decimal (a positive int32, no leading zero); nothing for any other name.
std::optional<int64_t> ProcessIdOfSocketName(std::string_view name);

}  // namespace orvel
