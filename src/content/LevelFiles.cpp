/*
 * Turns parsed level and template files into a LevelFiles record, and that record into objects the
 * scene can use. LoadLevels walks the lines as a small state machine: `level` or `adlevel` opens a
 * level, `row` adds to it and `end` closes it, with ReadLevelHeader and ReadEntry parsing the
 * words. Stage names are looked up in the StageSet, so the stages must be loaded before the
 * levels. MakeLevelTemplate later wraps one LevelData in a factory that spawns the finish and lays
 * the rows, while FillGenerator passes on the settings for generated levels.
 */
#include "content/LevelFiles.h"

#include <memory>

#include "content/ContentFile.h"
#include "content/Spawn.h"
#include "content/StageContent.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/Stage.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextParse.h"
#include "runner/Finish.h"

namespace {
// Reads the words from index `from` on into `level`, stopping at the first bad one. On false the
// level may be half filled, so callers drop it. A setting given twice keeps its last value.
bool ReadLevelHeader(const ContentFile& file, const ContentFile::Line& line, size_t from,
                     LevelData& level) {
    for (size_t i = from; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        std::string key, value;
        // The bare flag is tested before the key=value split, which would otherwise report it as
        // malformed.
        if (word == "bonus") {
            level.isBonus = true;
        } else if (!ContentFile::SplitKeyValue(word, key, value)) {
            file.Error(line, "'" + word + "' is not key=value");
            return false;
        } else if (key == "length") {
            auto v = file.Number(line, "length", value, 0.0f, kMaxLevelLength);
            if (!v) return false;
            level.length = *v;
        } else if (key == "finish") {
            if (value != "slice" && value != "throw" && value != "build") {
                file.Error(line, "finish must be slice, throw or build");
                return false;
            }
            // Kept as text, because MakeLevelTemplate hands it to the finish spawner as its "type"
            // value.
            level.finish = value;
        } else {
            file.Error(line, "unknown setting '" + key + "'");
            return false;
        }
    }
    return true;
}

// "cuts/line3@-1:carve"
bool ReadEntry(const ContentFile& file, const ContentFile::Line& line, const std::string& word,
               const StageSet& stages, LevelData::Entry& entry) {
    // The suffixes are peeled off from the right: "cuts/line3@-1:carve" first gives up "carve",
    // then lane -1, leaving "cuts/line3" to look up. Taking '@' first would leave ":carve" stuck
    // to the lane number. Without a suffix the entry keeps its defaults, lane 0 and Cut.
    std::string name = word;
    size_t colon = name.find(':');
    if (colon != std::string::npos) {
        std::string type = name.substr(colon + 1);
        name = name.substr(0, colon);
        if (type != "cut" && type != "carve") {
            file.Error(line, "box type '" + type + "' is neither cut nor carve");
            return false;
        }
        entry.boxType = type == "carve" ? BoxType::Carve : BoxType::Cut;
    }
    size_t at = name.find('@');
    if (at != std::string::npos) {
        auto lane = Text::ParseInt(name.substr(at + 1));
        if (!lane || *lane < -2 || *lane > 2) {
            file.Error(line, "lane must be -2 to 2 in '" + word + "'");
            return false;
        }
        entry.lane = *lane;
        name = name.substr(0, at);
    }
    auto it = stages.byName.find(name);
    if (it == stages.byName.end()) {
        file.Error(line, "no stage is called '" + name + "'");
        return false;
    }
    entry.stage = it->second;
    return true;
}
}  // namespace

// Reads the file in one pass, reporting bad lines and carrying on. `open` points at the last
// element of `out.levels` or `out.adLevels`, or is null between levels. Pushing to a list can move
// its elements, so `open` is set again straight after the push and nothing else may grow these
// lists meanwhile.
void LoadLevels(const ContentFile& file, const StageSet& stages, LevelFiles& out) {
    LevelData* open = nullptr;
    for (const ContentFile::Line& line : file.lines()) {
        const auto& w = line.words;
        // Relies on a line having at least one word.
        const std::string& key = w[0];
        if (key == "bonusEach") {
            auto v = file.Int(line, "bonusEach", w.size() == 2 ? w[1] : "", 1, 1000);
            if (v) out.bonusEach = *v;
        } else if (key == "finishes") {
            std::vector<FinishType> finishes;
            for (size_t i = 1; i < w.size(); ++i) {
                if (w[i] != "slice" && w[i] != "throw" && w[i] != "build") {
                    file.Error(line, "finishes are slice, throw or build, not '" + w[i] + "'");
                    finishes.clear();
                    break;
                }
                finishes.push_back(w[i] == "throw"   ? FinishType::Throw
                                   : w[i] == "build" ? FinishType::Build
                                                     : FinishType::Slice);
            }
            if (w.size() < 2)
                file.Error(line, "finishes needs at least one of slice, throw, build");
            // Replaces the whole list rather than adding to it. A wrong word leaves it empty, as
            // the words read before it are cleared too.
            out.finishes = finishes;
        } else if (key == "shell") {
            LevelData level;
            if (w.size() < 2 || (w[1] != "level" && w[1] != "bonus")) {
                file.Error(line, "a shell is 'shell level|bonus key=value ...'");
                continue;
            }
            level.name = w[1];
            if (!ReadLevelHeader(file, line, 2, level)) continue;
            if (w[1] == "bonus" && !level.isBonus)
                file.Error(line, "the bonus shell must be marked 'bonus'");
            if (w[1] == "bonus")
                out.bonusShell = level, out.hasBonusShell = true;
            else
                out.shell = level, out.hasShell = true;
        } else if (key == "level" || key == "adlevel") {
            // A forgotten `end` is only reported: the earlier level stays in its list with the
            // rows it has, and the new one opens as usual.
            if (open) file.Error(line, "level '" + open->name + "' has no 'end'");
            std::vector<LevelData>& list = key == "adlevel" ? out.adLevels : out.levels;
            LevelData level;
            if (w.size() < 2) {
                file.Error(line, "a level is 'level NAME key=value ...'");
                open = nullptr;
                continue;
            }
            level.name = w[1];
            if (!ReadLevelHeader(file, line, 2, level)) {
                // With no level open, the rows that follow a bad header are reported as outside a
                // level instead of being added to the previous one.
                open = nullptr;
                continue;
            }
            list.push_back(level);
            open = &list.back();
        } else if (key == "row") {
            if (!open) {
                file.Error(line, "'row' outside a level");
                continue;
            }
            std::vector<LevelData::Entry> row;
            for (size_t i = 1; i < w.size(); ++i) {
                // A dash adds no stage, but the row itself is still stored and takes up its
                // stretch of road. A row whose entries were refused is kept in the same way, with
                // the stages that did parse.
                if (w[i] == "-") continue;
                LevelData::Entry entry;
                if (ReadEntry(file, line, w[i], stages, entry)) row.push_back(entry);
            }
            // Each row lengthens the level; the road is laid for all of it.
            float length = open->length + float(open->rows.size() + 1) * Level::rowLength;
            // `open->length` stays the run-up alone, so the rows are counted afresh here. With a
            // run-up of 20 and rows of 10 units, the 98th row ends at exactly 1000 and is
            // accepted; the 99th would reach 1010 and is left out.
            if (length > kMaxLevelLength) {
                file.Error(line, "level '" + open->name + "' would be longer than " +
                                     std::to_string(int(kMaxLevelLength)) + " units");
                continue;
            }
            open->rows.push_back(std::move(row));
        } else if (key == "end") {
            if (!open) file.Error(line, "'end' without a level");
            open = nullptr;
        } else {
            file.Error(line, "unknown line '" + key + "'");
        }
    }
    // A level can only be open if some line was read, so back() has a line to return.
    if (open) file.Error(file.lines().back().number, "level '" + open->name + "' has no 'end'");
}

void LoadTemplates(const ContentFile& file, LevelFiles& out) {
    for (const ContentFile::Line& line : file.lines()) {
        if (line.words.size() != 1) {
            file.Error(line, "a template is one word of S, O and C");
            continue;
        }
        // One row per letter, after the shell's run-up.
        const size_t maxRows = size_t(kMaxLevelLength / Level::rowLength) / 2;
        // With rows of 10 units the limit is 1000 / 10 / 2 = 50 letters, so the rows take at most
        // half of the longest level. The letters themselves are not checked here.
        if (line.words[0].size() > maxRows) {
            file.Error(line, "a template has at most " + std::to_string(maxRows) + " letters");
            continue;
        }
        out.templates.push_back(line.words[0]);
    }
}

Template MakeLevelTemplate(const LevelData& level) {
    // The factory owns its own copy of the level, so the template may outlive the LevelData it was
    // made from. Instances share that copy, which is const and therefore the same for each of
    // them.
    auto data = std::make_shared<const LevelData>(level);
    return Template("level/" + level.name, [data](Transform* parent) {
        GameObject* object = NewObject(data->name, parent);
        auto* built = object->AddComponent<Level>();
        built->length = data->length;
        built->isBonus = data->isBonus;
        SpawnParams finish;
        finish.values["type"] = data->finish;
        if (GameObject* area = Spawn::Make("finish", object->transform(), finish))
            built->finish = area->GetComponent<Finish>();
        // Hand-made rows, laid as the generator lays its stages.
        for (const auto& row : data->rows) {
            for (const LevelData::Entry& entry : row) {
                Stage* stage = entry.stage.Instantiate<Stage>(object->transform());
                if (!stage) continue;
                // A stage that only fits the centre overrides the authored lane.
                int lane = stage->onlyCenter ? 0 : entry.lane;
                // While the rows are laid, `built->length` doubles as the z of the current row.
                // With a run-up of 20, the first row stands at 20 and the second at 30, and two
                // rows leave a finished length of 40.
                stage->transform()->setPosition(
                    {static_cast<float>(lane) * Level::laneWidth, 0.0f, built->length});
                stage->boxType = entry.boxType;
                built->stages.push_back(stage);
            }
            // Grows for empty rows too, which is how a '-' row becomes a gap.
            built->length += Level::rowLength;
        }
        return object;
    });
}

void FillGenerator(LevelGenerator& generator, const StageSet& stages, const LevelFiles& levels) {
    generator.cuts = stages.cuts;
    generator.swords = stages.swords;
    generator.obstacles = stages.obstacles;
    generator.templates = levels.templates;
    generator.bonusEach = levels.bonusEach;
    generator.finishes = levels.finishes;
}
