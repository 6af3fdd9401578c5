/*
 * Turns authored stage text into stage data, and that data into templates sorted by kind.
 * LoadStages tracks whether a stage is open while it walks the lines, and ReadChild checks each
 * object's line; a bad line is dropped and reading goes on. The spawn table must be in use before
 * loading, since unknown names are rejected there, and also when a template is instantiated, since
 * the factories are looked up only then.
 */
#include "content/StageContent.h"

#include <cmath>
#include <memory>

#include "content/ContentFile.h"
#include "level/Level.h"
#include "level/Stage.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextParse.h"

namespace {
// Both ends count as road: a child at x 4.5 passes and one at 4.6 is dropped. Only its position is
// checked, not its width.
constexpr float roadHalfWidth = 4.5f;

bool IsKind(const std::string& kind) {
    return kind == "cuts" || kind == "swords" || kind == "obstacles" || kind == "lessons";
}

// "box -1.5 0 5 yaw=90 value=10": a spawn name, a position, then named values.
bool ReadChild(const ContentFile& file, const ContentFile::Line& line, StageData::Child& child) {
    const auto& w = line.words;
    if (w.size() < 4) {
        file.Error(line, "a child is 'NAME X Y Z [key=value ...]'");
        return false;
    }
    child.spawn = w[0];
    for (int i = 0; i < 3; ++i) {
        // Rows and lanes are checked below; this bounds the height too.
        auto v = file.Number(line, std::string(1, "xyz"[i]), w[1 + i], -100.0f, 100.0f);
        if (!v) return false;
        child.params.position[i] = *v;
    }
    for (size_t i = 4; i < w.size(); ++i) {
        std::string key, value;
        if (!ContentFile::SplitKeyValue(w[i], key, value)) {
            file.Error(line, "'" + w[i] + "' is not key=value");
            return false;
        }
        // A repeated key keeps its last value: "value=5 value=10" gives 10. Keys without a check
        // below, such as "type", pass through as text.
        child.params.values[key] = value;
    }
    if (child.params.Has("yaw")) {
        auto yaw = file.Number(line, "yaw", child.params.Text("yaw"), -360.0f, 360.0f);
        if (!yaw) return false;
        // Spawn::Make turns the object by this field and does not look in the named values.
        child.params.yaw = *yaw;
    }
    // The numbers the items read: a gate's value, a moving shield's period and reach.
    struct Bound {
        const char* key;
        float min, max;
        bool whole;
    };
    static const Bound kBounds[] = {
        {"value", -1000, 1000, true}, {"time", 0.1f, 60, false}, {"amplitude", 0, 10, false}};
    // Only validates; the values stay text. SpawnParams falls back silently on a number it cannot
    // parse, so bad input has to be stopped here. For example, "time=0" lies below 0.1 and drops
    // the child.
    for (const Bound& bound : kBounds) {
        if (!child.params.Has(bound.key)) continue;
        const std::string& text = child.params.Text(bound.key);
        bool ok = bound.whole
                      ? file.Int(line, bound.key, text, int(bound.min), int(bound.max)).has_value()
                      : file.Number(line, bound.key, text, bound.min, bound.max).has_value();
        if (!ok) return false;
    }
    if (!Spawn::Has(child.spawn)) {
        file.Error(line, "nothing can be placed as '" + child.spawn + "'");
        return false;
    }
    Vector3 p = child.params.position;
    // A stage stands at its row's start; its children must stay within the row (z from 1, so
    // the path point before them exists) and on the road.
    if (p.z < 1.0f || p.z >= Level::rowLength) {
        file.Error(line, "'" + child.spawn + "' at z " + w[3] + " is outside its row (1 to 10)");
        return false;
    }
    if (std::fabs(p.x) > roadHalfWidth) {
        file.Error(line, "'" + child.spawn + "' at x " + w[1] + " is off the road");
        return false;
    }
    return true;
}
}  // namespace

std::vector<StageData> LoadStages(const ContentFile& file) {
    std::vector<StageData> stages;
    // The first flag is true between a stage line and its end, the second only if that stage line
    // was valid. A refused stage stays open without being kept, so its children and its end are
    // skipped quietly instead of each being reported as outside a stage.
    bool open = false, keep = false;
    StageData current;
    // Lets a missing "end" be reported at the stage line it belongs to, not where the gap was
    // noticed.
    int openLine = 0;
    for (const ContentFile::Line& line : file.lines()) {
        // Relies on each line having at least one word.
        const std::string& key = line.words[0];
        if (key == "stage") {
            if (open) file.Error(openLine, "stage '" + current.name + "' has no 'end'");
            // Kept, like a stage ended at the end of the file, only when it places something.
            if (open && keep && !current.children.empty()) stages.push_back(current);
            open = true;
            openLine = line.number;
            current = StageData{};
            keep = false;
            if (line.words.size() < 3 || line.words.size() > 4 ||
                (line.words.size() == 4 && line.words[3] != "center")) {
                file.Error(line, "a stage is 'stage KIND NAME [center]'");
                continue;
            }
            if (!IsKind(line.words[1])) {
                file.Error(line, "unknown stage kind '" + line.words[1] +
                                     "' (cuts, swords, obstacles or lessons)");
                continue;
            }
            current.kind = line.words[1];
            // "stage cuts wall5" becomes "cuts/wall5", so the same short name can be used under
            // different kinds.
            current.name = current.kind + "/" + line.words[2];
            current.onlyCenter = line.words.size() == 4;
            keep = true;
        } else if (key == "end") {
            // A stage whose children were all dropped also counts as placing nothing and is not
            // added.
            if (!open)
                file.Error(line, "'end' without a stage");
            else if (keep && current.children.empty())
                file.Error(line, "stage '" + current.name + "' places nothing");
            else if (keep)
                stages.push_back(current);
            open = false;
        } else if (!open) {
            file.Error(line, "'" + key + "' outside a stage");
        } else {
            StageData::Child child;
            if (keep && ReadChild(file, line, child)) current.children.push_back(std::move(child));
        }
    }
    if (open) {
        file.Error(openLine, "stage '" + current.name + "' has no 'end'");
        if (keep && !current.children.empty()) stages.push_back(current);
    }
    return stages;
}

Template MakeStageTemplate(const StageData& stage) {
    // Copies of the template share this one constant copy, which also frees them from the lifetime
    // of the caller's stage.
    auto data = std::make_shared<const StageData>(stage);
    return Template(stage.name, [data](Transform* parent) {
        GameObject* object = NewObject(data->name, parent);
        auto* behaviour = object->AddComponent<Stage>();
        behaviour->onlyCenter = data->onlyCenter;
        // Runs at each instantiation. The result is not needed, as Make attaches the object to the
        // stage; one that cannot be made is simply absent.
        for (const StageData::Child& child : data->children)
            Spawn::Make(child.spawn, object->transform(), child.params);
        return object;
    });
}

void AddStage(StageSet& set, const StageData& stage) {
    Template t = MakeStageTemplate(stage);
    // A "lessons" stage matches none of these lists and can be reached only by its full name.
    if (stage.kind == "cuts") set.cuts.push_back(t);
    if (stage.kind == "swords") set.swords.push_back(t);
    if (stage.kind == "obstacles") set.obstacles.push_back(t);
    // A later stage with the same full name replaces the earlier one here, while the list of its
    // kind keeps both.
    set.byName[stage.name] = t;
}
