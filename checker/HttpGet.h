#pragma once
// The download of the update information: one plain HTTP GET.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvel {

// The application title of renewscout, also the caption of the box that
// reports a failed download.
inline constexpr char16_t kCheckerAppTitle[] = u"Orvel Update Checker";
inline constexpr char16_t kServerConnectionFailed[] = u"Server Connection Failed!";

struct THttpLimits {
  long TimeoutMs = 15000;       // the whole transfer, connecting included
  size_t MaxBytes = 64 * 1024;  // a longer body is a failure
};

// Fetches url (http or https only, agent "quorfHTTP", never through a proxy)
// and returns the body as it came, whatever the HTTP status; a zero byte ends
// the text. On a failure (no connection, unknown host, time-out, a body over
// the cap) it tells the user kServerConnectionFailed through the platform
// and returns an empty text.
std::string HttpGetText(std::u16string_view url, const THttpLimits& limits = {});

}  // namespace orvel
