/*
 * Reads the palettes and the road generator's settings, line by line, straight into the objects
 * the caller passes in. A bad line is reported through the ContentFile and skipped, so what was
 * there before it stays.
 */
#include "content/LevelSettings.h"

#include "content/ContentFile.h"
#include "level/RoadGenerator.h"

void LoadPalettes(const ContentFile& file, std::vector<Palette>& palettes, Color& obstacle) {
    for (const ContentFile::Line& line : file.lines()) {
        const auto& w = line.words;
        if (w[0] == "obstacle") {
            auto c = w.size() == 2 ? ContentFile::ParseColour(w[1]) : std::nullopt;
            if (!c)
                file.Error(line, "the obstacle colour is 'obstacle RRGGBB'");
            else
                obstacle = *c;
        } else if (w[0] == "palette") {
            // Seven words are the keyword, the name and five colours; the name is required but not
            // stored.
            if (w.size() != 7) {
                file.Error(line, "a palette is 'palette NAME BOX CUT PLAYER ROAD PATH'");
                continue;
            }
            Color colors[5];
            bool ok = true;
            // Stops at the first bad colour, so a line gives one error at most.
            for (int i = 0; i < 5 && ok; ++i) {
                auto c = ContentFile::ParseColour(w[2 + i]);
                if (!c) file.Error(line, "'" + w[2 + i] + "' is not a colour RRGGBB (hex)");
                ok = ok && c;
                if (c) colors[i] = *c;
            }
            // The order must match Palette's fields, as the values are placed by position.
            if (ok) palettes.push_back({colors[0], colors[1], colors[2], colors[3], colors[4]});
        } else {
            file.Error(line, "unknown line '" + w[0] + "'");
        }
    }
}

void LoadRoadSettings(const ContentFile& file, RoadGenerator& road) {
    for (const ContentFile::Line& line : file.lines()) {
        const auto& w = line.words;
        // Handled ahead of the table because its value is text, while the settings below are whole
        // numbers with a range.
        if (w[0] == "template") {
            road.roadTemplate = w.size() > 1 ? w[1] : "";
            continue;
        }
        struct Setting {
            const char* name;
            int min, max;
        };
        // A name added here also needs its own branch below, since the last `else` takes whatever
        // is left as upDownDisabled.
        static const Setting kSettings[] = {
            {"straightLevels", 0, 1000000}, {"height", -1000, 1000}, {"upDownDisabled", 0, 1}};
        const Setting* setting = nullptr;
        for (const Setting& s : kSettings)
            if (w[0] == s.name) setting = &s;
        if (!setting) {
            file.Error(line, "unknown setting '" + w[0] + "'");
            continue;
        }
        auto v = file.Int(line, w[0], w.size() == 2 ? w[1] : "", setting->min, setting->max);
        if (!v)
            continue;
        else if (w[0] == "straightLevels")
            road.straightLevels = *v;
        else if (w[0] == "height")
            road.height = *v;
        else
            road.upDownDisabled = *v != 0;
    }
}
