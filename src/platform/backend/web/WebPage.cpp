/*
 * Wraps browser features in small JavaScript functions, with the WebPage functions as their C++
 * side. Text coming back is a malloc'd copy that Take turns into a std::string and frees. The page
 * and the game meet in Module: the page may put its config text and its first-frame and problem
 * hooks there, and hooks that are not functions are skipped. Resuming and suspending sound act on
 * the context in Module.sabreAudio, and do nothing until it exists.
 */
#include "platform/backend/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/json/Json.h"

// Strings come back from JavaScript in memory from malloc, owned by the caller; null for none.
// clang-format off
EM_JS(char*, sabre_js_query_options, (), {
    var pairs = [];
    try {
        // Pairs rather than an object, so that order and repeated keys survive: "?a=1&a=2" gives
        // [["a","1"],["a","2"]]. If this throws, the pairs gathered so far are returned.
        new URLSearchParams(location.search).forEach(function(value, key) { pairs.push([key, value]); });
    } catch (e) {}
    var text = JSON.stringify(pairs);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(char*, sabre_js_language, (), {
    var nav = typeof navigator == "object" ? navigator : {};
    var text = (nav.languages && nav.languages[0]) || nav.language || "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Null means the page set no text, which keeps a missing config apart from an empty one.
EM_JS(char*, sabre_js_remote_config, (), {
    var text = Module["sabreRemoteConfig"];
    if (typeof text != "string") return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, sabre_js_console, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level >= 2) console.error(line);
    else if (level == 1) console.warn(line);
    else console.log(line);
});

EM_JS(void, sabre_js_first_frame, (), {
    if (typeof Module["sabreFirstFrame"] == "function") Module["sabreFirstFrame"]();
});

EM_JS(void, sabre_js_problem, (const char* text), {
    if (typeof Module["sabreProblem"] == "function") Module["sabreProblem"](UTF8ToString(text));
});

EM_JS(void, sabre_js_vibrate, (int ms), {
    try {
        if (typeof navigator == "object" && navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {}
});

EM_JS(int, sabre_js_open_window, (const char* address), {
    try {
        // Returns null when the browser blocks the window. Passing "noopener" here would return
        // null on success too, so the link back is cut afterwards instead.
        var opened = window.open(UTF8ToString(address), "_blank");
        if (!opened) return 0;
        // The opened page must not be able to steer this one.
        opened.opener = null;
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, sabre_js_audio, (int resume), {
    var context = Module.sabreAudio && Module.sabreAudio.context;
    if (!context) return;
    try {
        // The state test makes repeated calls harmless, which matters because the input handlers
        // ask for a resume at every press, key and touch end.
        if (resume && context.state != "running") context.resume();
        if (!resume && context.state == "running") context.suspend();
    } catch (e) {}
});

EM_JS(void, sabre_js_reload, (), {
    location.reload();
});

EM_JS(void, sabre_js_persist, (), {
    try {
        if (!navigator.storage || !navigator.storage.persist) return;
        // Runs on after the call has returned, and the outcome only reaches the console. Asking
        // persisted() first avoids a new request, and a possible prompt, when the storage is
        // already persistent.
        navigator.storage.persisted().then(function(already) {
            if (already) return true;
            return navigator.storage.persist();
        }).then(function(granted) {
            console.log("Storage: " + (granted ? "persistent" : "best effort (the browser may clear it under pressure)"));
        }, function() {});
    } catch (e) {}
});
// clang-format on

namespace {
// Takes ownership: the pointer must come from malloc and must not be used afterwards. Null gives
// an empty string.
std::string Take(char* text) {
    if (!text) return {};
    std::string out(text);
    std::free(text);
    return out;
}
}  // namespace

namespace WebPage {
std::vector<std::pair<std::string, std::string>> QueryOptions() {
    std::vector<std::pair<std::string, std::string>> out;
    auto parsed = Json::Parse(Take(sabre_js_query_options()));
    // Text that does not parse, or is not an array, counts as no options.
    if (!parsed || !parsed->isArray()) return out;
    for (const Json& pair : parsed->items())
        if (pair.isArray() && pair.size() == 2)
            out.emplace_back(pair.at(0).asString(), pair.at(1).asString());
    return out;
}

// Cuts at the first "-" or "_" and lowers ASCII letters: "zh_Hant-TW" gives "zh". A code that is
// not two or three characters long, such as the empty one or the "x" of a private tag, gives "en".
std::string BrowserLanguage() {
    std::string tag = Take(sabre_js_language());
    std::string code = tag.substr(0, tag.find_first_of("-_"));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (code.size() < 2 || code.size() > 3) return "en";
    return code;
}

bool RemoteConfigText(std::string& text) {
    char* raw = sabre_js_remote_config();
    // Checked before Take, which would turn null into an empty string. On false the caller's text
    // is left untouched.
    if (!raw) return false;
    text = Take(raw);
    return true;
}

void ConsoleLine(int level, const std::string& text) { sabre_js_console(level, text.c_str()); }
void FirstFrameShown() { sabre_js_first_frame(); }
void ShowProblem(const std::string& text) { sabre_js_problem(text.c_str()); }
void Vibrate(int milliseconds) { sabre_js_vibrate(milliseconds); }
bool OpenWindow(const std::string& address) { return sabre_js_open_window(address.c_str()) != 0; }
void ResumeAudio() { sabre_js_audio(1); }
void SuspendAudio() { sabre_js_audio(0); }
void Reload() { sabre_js_reload(); }
void RequestPersistentStorage() { sabre_js_persist(); }
}  // namespace WebPage
