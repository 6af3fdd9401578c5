#pragma once

// The renderer's fonts on the web: fetched by the page beside the code rather than compiled into
// the .wasm, so the code is some 40 KB smaller and the fonts are cached on their own. The first
// parts of both fonts (sabre-fonts.bin) come before the game starts; the second parts
// (sabre-fonts-more.bin: Cyrillic and the rarer Latin letters) come with them when the page's
// language needs them, else after the first frame.
namespace WebFonts {
// Fills the renderer's font arrays with what the page has; call before Renderer::Init. False
// (with a log line) when the page has no fonts for the module.
bool Install();
// True once the second parts are in the arrays, the first time the page has them (call each
// frame until then, then FontSet::AddMore).
bool InstallMore();
}  // namespace WebFonts
