#pragma once
#include <cstddef>
#include <string_view>

// Shader text as the driver needs it, made at compile time: comments, indentation and the spaces
// beside punctuation go, so the builds carry less text while the sources stay readable. Newlines
// go too, so a body holds no preprocessor line: GlShader puts the #version line in front.
//     constexpr auto kVertex = SABRE_GLSL(R"( ... )");   // converts to const char*
namespace GlslText {
constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Never part of a longer token together with what stands beside it...
constexpr bool IsPunct(char c) {
    return std::string_view("(){}[];,?:=+-*/%<>!&|^~").find(c) != std::string_view::npos;
}
// ...except these, which pair up (a - -b is not a-- b, a = =b is not a == b).
constexpr bool IsOperator(char c) {
    return std::string_view("=+-*/%<>!&|^").find(c) != std::string_view::npos;
}

// Writes the short text to `out` when given; returns its length either way.
constexpr size_t Minify(std::string_view in, char* out) {
    size_t n = 0;
    char last = 0;
    bool gap = false;
    for (size_t i = 0; i < in.size();) {
        char c = in[i];
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n') ++i;
            gap = true;
            continue;
        }
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            size_t end = in.find("*/", i + 2);
            i = end == std::string_view::npos ? in.size() : end + 2;
            gap = true;
            continue;
        }
        if (IsSpace(c)) {
            gap = true;
            ++i;
            continue;
        }
        bool joins = (IsPunct(last) || IsPunct(c)) && !(IsOperator(last) && IsOperator(c));
        if (gap && n > 0 && !joins) {
            if (out) out[n] = ' ';
            ++n;
        }
        if (out) out[n] = c;
        ++n;
        last = c;
        gap = false;
        ++i;
    }
    return n;
}

template <size_t N>
struct Text {
    char text[N + 1] = {};
    constexpr operator const char*() const { return text; }
};

template <size_t N>
constexpr Text<N> Make(std::string_view in) {
    Text<N> t;
    Minify(in, t.text);
    return t;
}
}  // namespace GlslText

#define SABRE_GLSL(source) GlslText::Make<GlslText::Minify(source, nullptr)>(source)
