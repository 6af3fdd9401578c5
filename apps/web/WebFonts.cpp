#include "WebFonts.h"

#include <emscripten/emscripten.h>

#include "platform/log/Log.h"

// These definitions stand in for the arrays the renderer's build embeds (Font.cpp declares
// them): with the symbols defined here, the linker never takes the embedded copies from the
// renderer's library. Zero-filled storage costs nothing to download.
namespace {
constexpr unsigned kCapacity = 256 * 1024;
bool g_more = false;
}  // namespace
extern "C" {
unsigned char sabre_font_regular[kCapacity];
unsigned int sabre_font_regular_len = 0;
unsigned char sabre_font_bold[kCapacity];
unsigned int sabre_font_bold_len = 0;
unsigned char sabre_font_regular_more[kCapacity];
unsigned int sabre_font_regular_more_len = 0;
unsigned char sabre_font_bold_more[kCapacity];
unsigned int sabre_font_bold_more_len = 0;
}

// sabre-fonts.bin and sabre-fonts-more.bin: for each font, its length (32 bits, little-endian),
// then its bytes. 1 when read, 0 when the page has not got the file (yet), -1 when it is damaged.
// clang-format off
EM_JS(int, sabre_js_fonts, (int more, unsigned char* regular, unsigned* regularLength,
                            unsigned char* bold, unsigned* boldLength, unsigned capacity), {
    var key = more ? "sabreFontsMore" : "sabreFonts";
    var data = Module[key];
    if (!data) return 0;
    delete Module[key];
    var view = new DataView(data.buffer, data.byteOffset, data.byteLength), at = 0;
    function take(to, length) {
        if (at + 4 > data.length) return false;
        var n = view.getUint32(at, true);
        at += 4;
        if (n > capacity || at + n > data.length) return false;
        HEAPU8.set(data.subarray(at, at + n), to);
        HEAPU32[length >> 2] = n;
        at += n;
        return true;
    }
    if (take(regular, regularLength) && take(bold, boldLength)) return 1;
    HEAPU32[regularLength >> 2] = HEAPU32[boldLength >> 2] = 0;
    return -1;
});
// clang-format on

bool WebFonts::Install() {
    InstallMore();
    if (sabre_js_fonts(0, sabre_font_regular, &sabre_font_regular_len, sabre_font_bold,
                       &sabre_font_bold_len, kCapacity) > 0)
        return true;
    Log::Error("sabre-fonts.bin is missing or damaged: the texts cannot be drawn");
    return false;
}

bool WebFonts::InstallMore() {
    if (g_more) return false;
    int got = sabre_js_fonts(1, sabre_font_regular_more, &sabre_font_regular_more_len,
                             sabre_font_bold_more, &sabre_font_bold_more_len, kCapacity);
    if (got == 0) return false;
    g_more = true;
    if (got > 0) return true;
    Log::Error("sabre-fonts-more.bin is damaged: Cyrillic and some Latin letters draw as '?'");
    return false;
}
