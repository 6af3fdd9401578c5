// The web build's text files: the page downloads the assets as one pack (path -> text) and
// hands it to the module before main, so the build needs no file system at all.
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/algorithm/Sort.h"
#include "platform/log/Log.h"
#include "platform/text/TextFile.h"

// Text comes back in memory from malloc, owned by the caller; null when there is none.
// clang-format off
EM_JS(char*, sabre_js_asset, (const char* path, size_t* length), {
    var files = Module["sabreAssets"] || {};
    var name = UTF8ToString(path);
    if (!Object.prototype.hasOwnProperty.call(files, name)) return 0;
    var text = files[name];
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    HEAPU32[length >> 2] = size - 1;
    return out;
});

// The names directly in `folder` that end in `extension`, one a line; null for a folder the
// pack does not have. An extension is what follows the last dot of a name that does not start
// with it, as the native listing sees it.
EM_JS(char*, sabre_js_asset_names, (const char* folder, const char* extension), {
    var files = Module["sabreAssets"] || {};
    var prefix = UTF8ToString(folder);
    while (prefix.length && prefix[prefix.length - 1] == "/") prefix = prefix.substring(0, prefix.length - 1);
    prefix += "/";
    var wanted = UTF8ToString(extension), names = [], found = false;
    for (var key in files) {
        if (!Object.prototype.hasOwnProperty.call(files, key) || key.lastIndexOf(prefix, 0) != 0) continue;
        found = true;
        var name = key.substring(prefix.length), dot = name.lastIndexOf(".");
        if (name.indexOf("/") < 0 && (dot > 0 ? name.substring(dot) : "") == wanted) names.push(name);
    }
    if (!found) return 0;
    var text = names.join("\n");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

std::optional<std::string> TextFile::Read(const std::string& path, size_t maxBytes,
                                          std::string* why) {
    size_t length = 0;
    char* text = sabre_js_asset(path.c_str(), &length);
    if (!text) {
        if (why) *why = "cannot be read";
        return std::nullopt;
    }
    if (length > maxBytes) {
        std::free(text);
        if (why) *why = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::string out(text, length);
    std::free(text);
    return out;
}

std::vector<std::string> TextFile::List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    char* names = sabre_js_asset_names(folder.c_str(), extension.c_str());
    if (!names) {
        Log::Error(folder + ": cannot be listed");
        return files;
    }
    std::string base = folder;
    while (!base.empty() && base.back() == '/') base.pop_back();
    for (const char *at = names, *end; *at; at = *end ? end + 1 : end) {
        for (end = at; *end && *end != '\n';) ++end;
        if (end > at) files.push_back(base + "/" + std::string(at, end));
    }
    std::free(names);
    Sort::Items(files, [](const std::string& a, const std::string& b) { return a < b; });
    return files;
}
