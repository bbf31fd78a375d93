#include "platform/InstanceRequests.h"

#include <charconv>
#include <climits>

namespace orvel {
namespace {

// A whole decimal number of the coordinate range with an optional minus
// sign, written as FormatInstanceRequest writes it (no leading zero, no
// "-0"); nothing else.
std::optional<int32_t> ParseCoordinate(std::string_view s) {
  const std::string_view digits = s.starts_with('-') ? s.substr(1) : s;
  if (digits.empty() || (digits.front() == '0' && s != "0")) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (value < kMinCoordinate || value > kMaxCoordinate) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TInstanceRequest> ParseInstanceRequest(std::string_view line) {
  if (line == "hello") return TInstanceRequest{TRequestKind::Hello};
  if (line == "where") return TInstanceRequest{TRequestKind::Where};
  if (line == "raise") return TInstanceRequest{TRequestKind::Raise};
  if (line == "close") return TInstanceRequest{TRequestKind::Close};
  constexpr std::string_view kMove = "move ";
  if (!line.starts_with(kMove)) return std::nullopt;
  line.remove_prefix(kMove.size());
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto x = ParseCoordinate(line.substr(0, space));
  const auto y = ParseCoordinate(line.substr(space + 1));
  if (!x || !y) return std::nullopt;
  return TInstanceRequest{TRequestKind::Move, *x, *y};
}

std::string FormatInstanceRequest(const TInstanceRequest& request) {
  switch (request.Kind) {
    case TRequestKind::Hello: return "hello\n";
    case TRequestKind::Where: return "where\n";
    case TRequestKind::Raise: return "raise\n";
    case TRequestKind::Close: return "close\n";
    case TRequestKind::Move: return "move " + std::to_string(request.X) + " " + std::to_string(request.Y) + "\n";
  }
  return {};
}

void TLineReader::Feed(std::string_view bytes) {
  if (FBroken) return;
  // Drop what has been read before the buffer grows.
  if (FStart > 0 && FStart * 2 >= FPending.size()) {
    FPending.erase(0, FStart);
    FStart = 0;
  }
  FPending.append(bytes);
  // Only the unfinished tail can still grow: once it is too long no line
  // end can save it, and nothing more is kept.
  const size_t lastEnd = FPending.rfind('\n');
  const size_t tail = lastEnd == std::string::npos || lastEnd < FStart ? FStart : lastEnd + 1;
  if (FPending.size() - tail > FMaxLine) {
    FBroken = true;
    FPending.clear();
    FStart = 0;
  }
}

std::optional<std::string> TLineReader::Next() {
  if (FBroken) return std::nullopt;
  const size_t end = FPending.find('\n', FStart);
  if (end == std::string::npos) return std::nullopt;
  std::string line = FPending.substr(FStart, end - FStart);
  FStart = end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > FMaxLine) {
    FBroken = true;
    FPending.clear();
    FStart = 0;
    return std::nullopt;
  }
  return line;
}

std::string EscapeLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\' || i + 1 == line.size()) {
      out += line[i];
      continue;
    }
    const char next = line[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

std::optional<int64_t> ProcessIdOfSocketName(std::string_view name) {
  if (name.empty() || name.size() > 10 || name.front() == '0') return std::nullopt;
  int64_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || end != name.data() + name.size() || pid <= 0 || pid > INT32_MAX) return std::nullopt;
  return pid;
}

}  // namespace orvel
