/*
 * Asks the page whether the whole code has arrived, and remembers a yes for good.
 */
#include "WebCode.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, sabre_js_code_ready, (), {
    return Module['sabreCodeReady'] ? 1 : 0;
});
// clang-format on

bool WebCode::Ready() {
    static bool ready = false;
    return ready || (ready = sabre_js_code_ready() != 0);
}
