#pragma once

// The renderer's fonts on the web: fetched by the page beside the code (sabre-fonts.bin) rather
// than compiled into the .wasm, so the code is some 40 KB smaller and the fonts are cached on
// their own. Fills the renderer's font arrays; call before Renderer::Init. False (with a log
// line) when the page has no fonts for the module.
namespace WebFonts {
bool Install();
}
