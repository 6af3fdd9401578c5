#include "WebFonts.h"

#include <emscripten/emscripten.h>

#include "platform/log/Log.h"

// These definitions stand in for the arrays the renderer's build embeds (Font.cpp declares
// them): with the symbols defined here, the linker never takes the embedded copies from the
// renderer's library. Zero-filled storage costs nothing to download.
namespace {
constexpr unsigned kCapacity = 256 * 1024;
}
extern "C" {
unsigned char sabre_font_regular[kCapacity];
unsigned int sabre_font_regular_len = 0;
unsigned char sabre_font_bold[kCapacity];
unsigned int sabre_font_bold_len = 0;
}

// sabre-fonts.bin: for each font, its length (32 bits, little-endian), then its bytes.
// clang-format off
EM_JS(int, sabre_js_fonts, (unsigned char* regular, unsigned* regularLength, unsigned char* bold,
                            unsigned* boldLength, unsigned capacity), {
    var data = Module["sabreFonts"];
    if (!data) return 0;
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
    var ok = take(regular, regularLength) && take(bold, boldLength);
    delete Module["sabreFonts"];
    return ok ? 1 : 0;
});
// clang-format on

bool WebFonts::Install() {
    if (sabre_js_fonts(sabre_font_regular, &sabre_font_regular_len, sabre_font_bold,
                       &sabre_font_bold_len, kCapacity))
        return true;
    Log::Error("sabre-fonts.bin is missing or damaged: the texts cannot be drawn");
    return false;
}
