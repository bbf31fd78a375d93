#include "checker/HttpGet.h"

#include <curl/curl.h>

#include "platform/PlatformUI.h"
#include "platform/Utf.h"

namespace orvel {
namespace {

struct Body {
  std::string text;
  size_t max = 0;
};

size_t Append(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->text.size() + n > body->max) return 0;  // aborts the transfer
  body->text.append(data, n);
  return n;
}

bool GlobalInit() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

}  // namespace

std::string HttpGetText(std::u16string_view url, const THttpLimits& limits) {
  CURL* curl = GlobalInit() ? curl_easy_init() : nullptr;
  if (!curl) return {};
  const std::string address = ToUtf8(url);
  Body body;
  body.max = limits.MaxBytes;
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "quorfHTTP");
  curl_easy_setopt(curl, CURLOPT_PROXY, "");  // a direct connection, whatever the environment says
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.TimeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.TimeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    PlatformUI().ShowMessage(kServerConnectionFailed, kCheckerAppTitle, MsgIcon::Warning);
    return {};
  }
  // The text is zero-terminated single-byte text: a zero byte ends it.
  const size_t zero = body.text.find('\0');
  if (zero != std::string::npos) body.text.resize(zero);
  return body.text;
}

}  // namespace orvel
