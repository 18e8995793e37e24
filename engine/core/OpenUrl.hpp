#pragma once
#include <functional>
#include <string>

namespace engine {

// Hands an http or https URL to the system's handler (xdg-open on Linux) without waiting for it.
// Any other scheme, and any URL holding control characters, is refused with a warning in the log.
// Returns false when the URL is refused or the handler could not be started.
bool OpenUrlWithSystemHandler(const std::string& url);

// True for the URLs that OpenUrlWithSystemHandler would pass on.
bool IsOpenableUrl(const std::string& url);

// Replaces the system handler, so that tests never launch anything; an empty function restores it.
// The opener is called only with URLs that passed the checks above.
void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

} // namespace engine
