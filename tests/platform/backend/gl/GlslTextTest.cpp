/*
 * Checks that GLSL source shrinks to the expected text, through a table of run-time inputs and
 * through a constant built by the macro at compile time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/gl/GlslText.h"

namespace {
std::string Short(std::string_view in) {
    // The first pass, given no buffer, only yields the length; the second writes into a string of
    // that size. A '?' left in the result means the second pass wrote less than the first counted.
    std::string out(GlslText::Minify(in, nullptr), '?');
    GlslText::Minify(in, out.data());
    return out;
}
}  // namespace

TEST(GlslTextTest, DropsCommentsAndSpacesButNeverJoinsTokens) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\nuniform vec3 uSun;\n", "uniform vec3 uSun;"},
        {"void main() {\n    float a = b * 2.0;  // why\n}\n", "void main(){float a=b*2.0;}"},
        {"a /* block */ + b", "a+b"},
        {"vec3 n = -n;", "vec3 n= -n;"},  // two operator characters stay apart
        {"x = a - -b + +c;", "x=a- -b+ +c;"},
        {"if (a < = b) c = = d;", "if(a< =b)c= =d;"},
        {"else if (x) return -x;", "else if(x)return-x;"},
        {"f(1.0, 2.0)[i]\t?\ty : z", "f(1.0,2.0)[i]?y:z"},
        {"// only a comment", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Short(c.in), c.out) << c.in;
}

TEST(GlslTextTest, MadeAtCompileTime) {
    static constexpr auto kText = SABRE_GLSL(R"(
void main() {
    gl_Position = vec4(0.0);  // nowhere
}
)");
    // Both sizes include the terminating zero, so the array must fit the shortened text exactly;
    // the string comparison below stops at the first zero and would miss spare bytes after it.
    static_assert(sizeof kText.text == sizeof "void main(){gl_Position=vec4(0.0);}");
    EXPECT_STREQ(kText, "void main(){gl_Position=vec4(0.0);}");
}
