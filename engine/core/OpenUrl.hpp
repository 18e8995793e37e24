#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Hands a URL to the system's handler (xdg-open on Linux) as one argument, never through a shell, and
// without waiting for it. Two kinds of URL are passed on; anything else is refused with a warning:
//   - http:// and https:// with something after the scheme;
//   - the app store's own link, exactly "market://details?" followed by '&'-separated members:
//       id  (required) a package name: two or more '.'-separated segments, each an ASCII letter followed
//           by ASCII letters, digits or '_'; 255 characters at most;
//       hl  (optional) a language: two or three ASCII letters, optionally '-' or '_' and two more;
//       gl  (optional) a country: two ASCII letters.
//     Each member at most once, in any order; no other member, no empty value, no '%'-escapes, no '#'.
// Schemes are matched ignoring case. A URL holding control characters is always refused.
// A store link is opened only where a handler for "market" is registered (xdg-mime); without one, or
// when starting it fails, the store's web page for the same app and members is opened instead.
// Returns false, with a warning in the log, when the URL is refused or nothing could be started.
bool OpenUrlWithSystemHandler(const std::string& url);

// True for the URLs that OpenUrlWithSystemHandler would pass on.
bool IsOpenableUrl(const std::string& url);

// The store's web page for a store link accepted above
// ("market://details?id=a.b&hl=uk" -> "https://play.google.com/store/apps/details?id=a.b&hl=uk"), members
// kept in their order; nothing for any other URL.
std::optional<std::string> StoreWebPageUrl(const std::string& url);

// Replaces the system handler, so that tests never launch anything; an empty function restores it.
// The opener is called only with URLs that passed the checks above, and returns whether a handler took
// the URL (false for a store link sends the web page to it next).
void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

} // namespace engine
