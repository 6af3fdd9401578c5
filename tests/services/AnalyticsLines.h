#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"

// The game-analytics events among the analytics log's lines (from index `from` on), written
// compactly so that a test can compare whole sequences:
//   "design Ad:Double:level005 0"
//   "progression complete level001 1500"      (the score when there is one)
//   "resource source Money 200 Earned Complete"
//   "ad show rewarded_video KestrowKit Double"
inline std::vector<std::string> GameEvents(const std::vector<std::string>& lines, size_t from = 0) {
    auto text = [](const Json& line, const char* key) {
        const Json* value = line.Find(key);
        if (!value) return std::string("-");
        return value->isString() ? value->asString() : value->Dump();
    };
    std::vector<std::string> out;
    for (size_t i = from; i < lines.size(); ++i) {
        auto line = Json::Parse(lines[i]);
        if (!line || text(*line, "service") != "game") continue;
        std::string kind = text(*line, "kind");
        if (kind == "design") {
            out.push_back("design " + text(*line, "id") + " " + text(*line, "value"));
        } else if (kind == "progression") {
            std::string event = "progression " + text(*line, "status") + " " + text(*line, "id");
            if (line->Has("score")) event += " " + text(*line, "score");
            out.push_back(event);
        } else if (kind == "resource") {
            out.push_back("resource " + text(*line, "flow") + " " + text(*line, "currency") + " " +
                          text(*line, "amount") + " " + text(*line, "itemType") + " " +
                          text(*line, "itemId"));
        } else if (kind == "ad") {
            out.push_back("ad " + text(*line, "action") + " " + text(*line, "type") + " " +
                          text(*line, "sdk") + " " + text(*line, "placement"));
        }
    }
    return out;
}
