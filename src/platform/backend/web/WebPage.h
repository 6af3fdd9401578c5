#pragma once
#include <string>
#include <utility>
#include <vector>

// The page around the game: what the browser offers beyond the canvas. Every call is safe when
// the browser lacks the feature (it then does nothing, or answers empty).
namespace WebPage {
// The query options of the page's address ("?lang=ru&ads=fail"), decoded, in order.
std::vector<std::pair<std::string, std::string>> QueryOptions();
// The primary subtag of the browser's first preferred language ("pt-BR" -> "pt"); "en" if none.
std::string BrowserLanguage();
// The text of remote-config.json beside the page, fetched by the page before the game started;
// false when there was none.
bool RemoteConfigText(std::string& text);

// Log lines to the browser console at the matching level.
void ConsoleLine(int level, const std::string& text);

// The loader goes and the page knows the game is up (for tests and measurements).
void FirstFrameShown();
// Replaces the loader's caption with a message the player can read (e.g. no WebGL 2).
void ShowProblem(const std::string& text);

// navigator.vibrate for `milliseconds`; ignored where vibration is missing or not yet allowed.
void Vibrate(int milliseconds);
// Opens the address in a new window, cut off from this page; false when the browser refused.
bool OpenWindow(const std::string& address);
// Web Audio starts suspended until a user activation, which the page's own listener answers
// (index.html); these follow the page's visibility, and resume a context made after a touch.
void ResumeAudio();
void SuspendAudio();
// Loads the page again.
void Reload();
// Asks the browser to keep the site's storage under pressure (navigator.storage.persist()).
void RequestPersistentStorage();
}  // namespace WebPage
