#pragma once
#include <iosfwd>
#include <string>
#include <vector>

struct BotLevelRow;

// The balance report as a picture: money after each level, the reward paid for it and the
// prices of the next power and factor upgrades, as polylines over the levels with axes, ticks
// and a legend. Plain SVG, drawn here with no library, the same bytes for the same rows.
namespace ReportPlot {
void WriteSvg(std::ostream& out, const std::vector<BotLevelRow>& rows, const std::string& title);
bool SaveSvg(const std::string& path, const std::vector<BotLevelRow>& rows,
             const std::string& title, std::string& error);
// The step between ticks for values up to `top`: 1, 2 or 5 times a power of ten, giving 4 to
// 10 ticks. At least 1.
double TickStep(double top);
// Text made safe inside an SVG element: &, < and > as entities.
std::string XmlEscape(const std::string& text);
}  // namespace ReportPlot
