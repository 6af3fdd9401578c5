/*
 * Draws a bot's rows as a line chart, written to a stream as SVG text. WriteSvg finds the largest
 * value of its series, rounds it up to whole tick steps and maps levels and money to pixels with
 * two lambdas that the ticks and curves share. SVG paints in document order, so the order of the
 * output is the stacking: background, grid, axes, curves, legend. SaveSvg aims the same drawing at
 * a file.
 */
#include "ReportPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>

#include "platform/text/TextUtil.h"
#include "tools/sim/bots/BotLedger.h"

namespace {
constexpr double kWidth = 960, kHeight = 540;
// Margins for the title, tick labels and axis names. They leave a plot of 960 - 96 - 24 = 840 by
// 540 - 48 - 56 = 436 pixels.
constexpr double kLeft = 96, kRight = 24, kTop = 48, kBottom = 56;

struct Series {
    const char* name;
    const char* colour;
    std::function<double(const BotLevelRow&)> value;  // below 0: no point
};

std::string Num(double v) {
    // A tenth of a pixel is fine enough for drawing and keeps the text short: 123.46 gives
    // "123.5".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// 1500 -> "1.5k", 2000000 -> "2M": short enough for the axis.
std::string Amount(double v) {
    char text[32];
    double a = std::fabs(v);
    if (a >= 1e6)
        std::snprintf(text, sizeof text, "%gM", v / 1e6);
    else if (a >= 1e3)
        std::snprintf(text, sizeof text, "%gk", v / 1e3);
    else
        std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

std::string ReportPlot::XmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Going through the input once means the & of an entity just added is not escaped again.
        // Quotes pass unchanged, so the result suits element text, not an attribute value.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

double ReportPlot::TickStep(double top) {
    // Written as a negation so that NaN also ends here, before the logarithm.
    if (!(top > 1.0)) return 1.0;
    double step = std::pow(10.0, std::floor(std::log10(top)));
    // From fine to coarse, the first step that fits the range at most ten times wins. For 3500 the
    // power of ten is 1000: 100 would fit 35 times, 200 17.5 times, 500 fits 7 times and is
    // returned.
    for (double f : {0.1, 0.2, 0.5, 1.0}) {
        double s = step * f;
        if (s >= 1.0 && top / s <= 10.0) return s;
    }
    return step;
}

void ReportPlot::WriteSvg(std::ostream& out, const std::vector<BotLevelRow>& rows,
                          const std::string& title) {
    // Later series are drawn over earlier ones, and the legend keeps this order. The reward is
    // multiplied as a double, so that a large product does not overflow a whole number.
    const std::vector<Series> series = {
        {"money after the level", "#1f77b4", [](const BotLevelRow& r) { return r.money; }},
        {"reward paid", "#2ca02c",
         [](const BotLevelRow& r) { return double(r.reward) * r.multiplier; }},
        {"next power upgrade", "#d62728", [](const BotLevelRow& r) { return r.powerPrice; }},
        {"next factor upgrade", "#ff7f0e", [](const BotLevelRow& r) { return r.factorPrice; }},
    };
    // Starting at 1 keeps the scale above zero when there are no rows or no value is higher; Y
    // divides by it.
    double top = 1.0;
    for (const BotLevelRow& r : rows)
        for (const Series& s : series) top = std::max(top, s.value(r));
    double step = TickStep(top);
    // The axis ends on a tick: 7300 has a step of 1000 and becomes 8000.
    top = std::ceil(top / step) * step;
    // In 64 bits: a stored level may be the largest whole number, and the top bar shows one more.
    int64_t first = rows.empty() ? 1 : int64_t(rows.front().level) + 1;
    // The ends of the axis come from the first and last rows, not from a search, so the rows must
    // be in rising order of level.
    int64_t last = rows.empty() ? 1 : int64_t(rows.back().level) + 1;
    // A single level would give a span of 0, and X divides by it; with 1 the point sits on the
    // left edge.
    int64_t span = std::max<int64_t>(last - first, 1);

    double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto X = [&](int64_t level) { return kLeft + plotW * double(level - first) / double(span); };
    // SVG's y grows downwards, hence the 1 - v / top: 0 lands at 484, the bottom of the plot, and
    // `top` at 48.
    auto Y = [&](double v) { return kTop + plotH * (1.0 - v / top); };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out << "<text x=\"" << Num(kWidth / 2) << "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\">"
        << XmlEscape(title) << "</text>\n";

    // Grid and value ticks.
    for (double v = 0.0; v <= top + step * 0.5; v += step) {
        // The half step in the loop's bound keeps the topmost line even if the repeated addition
        // rounds slightly past `top`.
        out << "<line x1=\"" << Num(kLeft) << "\" y1=\"" << Num(Y(v)) << "\" x2=\""
            << Num(kWidth - kRight) << "\" y2=\"" << Num(Y(v))
            << "\" stroke=\"#e0e0e0\"/>\n<text x=\"" << Num(kLeft - 8) << "\" y=\"" << Num(Y(v) + 4)
            << "\" text-anchor=\"end\">" << Amount(v) << "</text>\n";
    }
    // Level ticks, at most about 12.
    int64_t levelStep = std::max<int64_t>(1, static_cast<int64_t>(TickStep(double(span) + 1.0)));
    // Ticks count from the first level: levels 1 to 200 get a step of 20 and the labels 1, 21, 41
    // and so on to 181.
    for (int64_t level = first; level <= last; level += levelStep) {
        out << "<line x1=\"" << Num(X(level)) << "\" y1=\"" << Num(kHeight - kBottom) << "\" x2=\""
            << Num(X(level)) << "\" y2=\"" << Num(kHeight - kBottom + 5)
            << "\" stroke=\"#333333\"/>\n<text x=\"" << Num(X(level)) << "\" y=\""
            << Num(kHeight - kBottom + 20) << "\" text-anchor=\"middle\">" << level << "</text>\n";
    }
    out << "<path d=\"M" << Num(kLeft) << ' ' << Num(kTop) << " V" << Num(kHeight - kBottom) << " H"
        << Num(kWidth - kRight) << "\" fill=\"none\" stroke=\"#333333\"/>\n";
    out << "<text x=\"" << Num(kLeft + plotW / 2) << "\" y=\"" << Num(kHeight - 12)
        << "\" text-anchor=\"middle\">level</text>\n";
    out << "<text transform=\"translate(18 " << Num(kTop + plotH / 2)
        << ") rotate(-90)\" text-anchor=\"middle\">money</text>\n";

    // One polyline per unbroken run of points; an upgrade at its maximum has no price.
    for (const Series& s : series) {
        // Holds the run being gathered. Prices 100, 200, -1, 300, 400 come out as two polylines of
        // two points, with a gap at the third level.
        std::string points;
        auto flush = [&] {
            if (!points.empty())
                out << "<polyline fill=\"none\" stroke=\"" << s.colour
                    << "\" stroke-width=\"2\" points=\"" << points << "\"/>\n";
            points.clear();
        };
        for (const BotLevelRow& r : rows) {
            double v = s.value(r);
            if (v < 0.0) {
                flush();
                continue;
            }
            if (!points.empty()) points += ' ';
            points += Num(X(int64_t(r.level) + 1)) + "," + Num(Y(v));
        }
        // The last run has no negative value after it to end it.
        flush();
    }

    // Legend, top left inside the plot, over a pale card so the lines under it do not cross it.
    out << "<rect x=\"" << Num(kLeft + 4) << "\" y=\"" << Num(kTop + 2)
        << "\" width=\"200\" height=\"" << Num(20.0 * series.size() + 4)
        << "\" fill=\"#ffffff\" fill-opacity=\"0.85\" stroke=\"#cccccc\"/>\n";
    // Four entries at 62, 82, 102 and 122 fit the card, which reaches from 50 to 50 + 84 = 134. A
    // further series makes the card 20 higher by itself.
    double ly = kTop + 14;
    for (const Series& s : series) {
        out << "<line x1=\"" << Num(kLeft + 12) << "\" y1=\"" << Num(ly) << "\" x2=\""
            << Num(kLeft + 40) << "\" y2=\"" << Num(ly) << "\" stroke=\"" << s.colour
            << "\" stroke-width=\"3\"/>\n<text x=\"" << Num(kLeft + 48) << "\" y=\"" << Num(ly + 4)
            << "\">" << s.name << "</text>\n";
        ly += 20;
    }
    out << "</svg>\n";
}

bool ReportPlot::SaveSvg(const std::string& path, const std::vector<BotLevelRow>& rows,
                         const std::string& title, std::string& error) {
    std::ofstream file(path, std::ios::trunc);
    if (file) WriteSvg(file, rows, title);
    if (!file) {
        error = Text::Escape(path, 400) + ": cannot be written";
        return false;
    }
    return true;
}
