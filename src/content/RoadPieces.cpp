/*
 * Turns road piece descriptions into templates the level can spawn. A piece comes either from a
 * content file, parsed and checked by LoadRoadPiece, or from the built-in geometry of
 * DefaultRoadPiece; both give the same RoadPieceData, which MakeRoadTemplate turns into two meshes
 * and a spawning function. The meshes are made by sweeping a flat outline along cross-sections
 * taken at each sample and at the end. Everything rests on samples one unit apart, and on a kind
 * number that is also the index into RoadPieceNames.
 */
#include "content/RoadPieces.h"

#include <cmath>
#include <memory>
#include <optional>

#include "content/ContentFile.h"
#include "content/LevelContent.h"
#include "level/Road.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextParse.h"

namespace {
// Slack for the unit spacing, the first sample's place and the length: a gap of 1.0015 passes,
// 1.003 is reported.
constexpr float spacingTolerance = 0.002f;
// Shared by the drawn surface and the floor colliders, so the two stay equally wide.
constexpr float halfWidth = 4.5f;

// A piece's points stay within this many units of where it starts; a piece is a few units long.
constexpr float kMaxReach = 1000.0f;

// Reads three words starting at `from`. On failure `out` may be partly written, so callers must
// drop it. Extra words are not noticed here; the callers check the word count.
bool ReadVector(const std::vector<std::string>& words, size_t from, Vector3& out) {
    if (words.size() < from + 3) return false;
    for (int i = 0; i < 3; ++i) {
        auto v = Text::ParseFloat(words[from + i]);
        if (!v || std::fabs(*v) > kMaxReach) return false;
        out[i] = *v;
    }
    return true;
}

// Kinds 1 and 2 are the right and left turns; the slopes, 3 and 4, end heading straight on like
// the forward piece.
float ExpectedYaw(int kind) { return kind == 1 ? 90.0f : kind == 2 ? -90.0f : 0.0f; }

// Cross-sections along the piece: every sample, then the end.
struct Section {
    Vector3 centre, side, up;
};
// Gives one section more than there are samples. The first and last tangents are fixed by the
// piece's headings and not by its points, so both ends stand upright and square to the heading and
// meet the neighbouring pieces without a step, even on a slope. Sections between them take the
// direction from the previous point to the next.
std::vector<Section> Sections(const RoadPieceData& piece) {
    std::vector<Vector3> points = piece.samples;
    points.push_back(piece.end);
    std::vector<Section> sections;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 tangent;
        if (i == 0)
            tangent = Vector3::forward();
        else if (i + 1 == points.size())
            tangent = Quaternion::Euler(0, piece.endYaw, 0) * Vector3::forward();
        else
            tangent = (points[i + 1] - points[i - 1]).normalized();
        // For a tangent along +z this gives side = +x and up = +y. It needs a tangent that is not
        // vertical, since the cross product with down would then be zero.
        Vector3 side = Vector3::Cross(tangent, Vector3::down()).normalized();
        Vector3 up = Vector3::Cross(tangent, side);
        sections.push_back({points[i], side, up});
    }
    return sections;
}

// Sweeps a cross-section outline (x across, y up; clockwise seen from ahead) along the sections.
void Sweep(MeshBuilder& b, const std::vector<Section>& sections,
           const std::vector<Vector2>& outline, const std::vector<Color>& colors, bool closed) {
    // A closed outline has an extra edge from its last point back to the first. `colors` is
    // indexed by edge, so it needs one entry for each: eight for the road surface, one for the
    // stripe.
    size_t edges = closed ? outline.size() : outline.size() - 1;
    auto at = [](const Section& s, Vector2 p) { return s.centre + s.side * p.x + s.up * p.y; };
    for (size_t i = 0; i + 1 < sections.size(); ++i)
        for (size_t e = 0; e < edges; ++e) {
            Vector2 a = outline[e], c = outline[(e + 1) % outline.size()];
            // One quad per outline edge and leg: a ten-sample piece has 11 sections, so the
            // eight-edged surface takes 10 * 8 = 80 quads.
            b.Quad(at(sections[i], a), at(sections[i + 1], a), at(sections[i + 1], c),
                   at(sections[i], c), colors[e]);
        }
}

MeshData Surface(const RoadPieceData& piece) {
    const float w = halfWidth, curb = 0.4f, rise = 0.3f, depth = 0.5f;
    const Color top = Color::white(), edge = Color(0.8f, 0.8f, 0.8f),
                under = Color(0.55f, 0.55f, 0.55f);
    // Height 0 is the driving surface, the level the samples lie on. It is flat from -4.1 to 4.1
    // between curbs 0.3 high, and the slab goes down to -0.5.
    std::vector<Vector2> outline = {{-w, -depth},   {-w, rise},    {-w + curb, rise},
                                    {-w + curb, 0}, {w - curb, 0}, {w - curb, rise},
                                    {w, rise},      {w, -depth}};
    // Colour i belongs to the edge from point i to point i + 1, so the fourth is the driving
    // surface and the last is the underside that closes the loop.
    std::vector<Color> colors = {under, edge, edge, top, edge, edge, under, under};
    MeshBuilder b;
    Sweep(b, Sections(piece), outline, colors, true);
    return b.Build();
}

MeshData Stripe(const RoadPieceData& piece) {
    MeshBuilder b;
    // Raised 0.01 above the surface so the two do not flicker through each other. The points run
    // left to right like the surface's top edge, which makes both face the same way.
    Sweep(b, Sections(piece), {{-0.15f, 0.01f}, {0.15f, 0.01f}}, {Color::white()}, false);
    return b.Build();
}
}  // namespace

const std::vector<std::string>& RoadPieceNames() {
    // The order is the kind number, so it must stay in step with ExpectedYaw and DefaultRoadPiece.
    static const std::vector<std::string> names = {"forward", "right", "left", "up", "down"};
    return names;
}

std::optional<RoadPieceData> LoadRoadPiece(const ContentFile& file) {
    RoadPieceData piece;
    // The file's error count may already be above zero, so success is judged by whether it grew
    // during this call.
    int errorsBefore = file.errors();
    bool hasEnd = false, hasLength = false, hasKind = false;
    // Runs parallel to `piece.samples`, so that a spacing error can name the line its sample came
    // from.
    std::vector<int> sampleLines;
    int endLine = 0;
    for (const ContentFile::Line& line : file.lines()) {
        const std::string& key = line.words[0];
        if (key == "piece" && line.words.size() == 2) {
            piece.name = line.words[1];
        } else if (key == "kind" && line.words.size() == 2) {
            if (auto v = file.Int(line, "kind", line.words[1], 0, 4))
                piece.kind = *v, hasKind = true;
        } else if (key == "length" && line.words.size() == 2) {
            if (auto v = file.Number(line, "length", line.words[1], 1.0f, kMaxReach))
                piece.length = *v, hasLength = true;
        } else if (key == "sample") {
            Vector3 p;
            if (line.words.size() != 4 || !ReadVector(line.words, 1, p)) {
                file.Error(line, "a sample is 'sample X Y Z', each within " +
                                     std::to_string(int(kMaxReach)) + " of 0");
                continue;
            }
            piece.samples.push_back(p);
            sampleLines.push_back(line.number);
        } else if (key == "end") {
            Vector3 p;
            auto yaw = line.words.size() == 5 ? Text::ParseFloat(line.words[4]) : std::nullopt;
            if (!ReadVector(line.words, 1, p) || !yaw || std::fabs(*yaw) > 360.0f) {
                file.Error(line, "the end is 'end X Y Z YAW', YAW from -360 to 360");
                continue;
            }
            piece.end = p;
            piece.endYaw = *yaw;
            hasEnd = true;
            endLine = line.number;
        } else {
            file.Error(line, "unknown line '" + key + "'");
        }
    }
    // The geometry checks below run on fully parsed input only; a dropped sample would otherwise
    // show up again as a false gap.
    if (file.errors() > errorsBefore) return std::nullopt;

    int kindByName = -1;
    for (size_t i = 0; i < RoadPieceNames().size(); ++i)
        if (RoadPieceNames()[i] == piece.name) kindByName = static_cast<int>(i);
    if (kindByName < 0)
        file.Error(1, "the piece must be named forward, right, left, up or down");
    else if (hasKind && piece.kind != kindByName)
        file.Error(1, "piece '" + piece.name + "' must be of kind " + std::to_string(kindByName));
    // The name decides the kind, and the later heading check uses it: a piece named right with
    // kind 2 is reported once for the kind, then checked against 90 degrees. With an unknown name
    // the file's kind stands in.
    piece.kind = kindByName < 0 ? piece.kind : kindByName;
    // Must return here, as the checks below read the first and last samples.
    if (piece.samples.empty() || !hasEnd || !hasLength) {
        file.Error(file.lines().empty() ? 1 : file.lines().back().number,
                   "a piece needs a length, samples and an end");
        return std::nullopt;
    }
    if (piece.samples[0].magnitude() > spacingTolerance)
        file.Error(sampleLines[0], "the first sample must be at 0 0 0, where the piece joins");
    for (size_t i = 1; i < piece.samples.size(); ++i) {
        float d = Vector3::Distance(piece.samples[i - 1], piece.samples[i]);
        if (std::fabs(d - 1.0f) > spacingTolerance)
            file.Error(sampleLines[i], "samples are " + Text::F(d, 6) + " apart, not 1");
    }
    float last = Vector3::Distance(piece.samples.back(), piece.end);
    if (std::fabs(last - 1.0f) > spacingTolerance)
        file.Error(endLine, "the end is " + Text::F(last, 6) + " past the last sample, not 1");
    // Compared as angles, so a left turn may give its end as 270 as well as -90.
    if (std::fabs(Mathf::DeltaAngle(piece.endYaw, ExpectedYaw(piece.kind))) > 0.01f)
        file.Error(endLine, "a piece of kind " + std::to_string(piece.kind) + " must end heading " +
                                std::to_string(static_cast<int>(ExpectedYaw(piece.kind))));
    // N samples make N unit legs, counting the one from the last sample to the end.
    if (std::fabs(piece.length - static_cast<float>(piece.samples.size())) > spacingTolerance)
        file.Error(1, "the length must equal the number of samples (" +
                          std::to_string(piece.samples.size()) + ")");
    if (file.errors() > errorsBefore) return std::nullopt;
    return piece;
}

// `kind` must be from 0 to 4; it indexes the name table unchecked.
RoadPieceData DefaultRoadPiece(int kind) {
    RoadPieceData piece;
    piece.kind = kind;
    piece.name = RoadPieceNames()[static_cast<size_t>(kind)];
    if (kind == 1 || kind == 2) {
        // Twelve unit chords on a quarter circle.
        const int n = 12;
        const float step = Mathf::PI / 2 / n;
        // A chord spans 2 * radius * sin(step / 2), set to 1 here. With a step of 7.5 degrees the
        // radius is about 7.645, so the right turn ends near (7.645, 0, 7.645); the left turn
        // mirrors x.
        const float radius = 0.5f / std::sin(step / 2);
        const float sign = kind == 1 ? 1.0f : -1.0f;
        auto at = [&](int k) {
            float a = step * static_cast<float>(k);
            return Vector3{sign * radius * (1 - std::cos(a)), 0, radius * std::sin(a)};
        };
        for (int k = 0; k < n; ++k) piece.samples.push_back(at(k));
        piece.end = at(n);
        piece.endYaw = 90.0f * sign;
    } else {
        // Straight, or a straight line up or down at the slope whose chords are one unit.
        const float rise = kind == 3 ? 0.15f : kind == 4 ? -0.15f : 0.0f;
        // Keeps rise and run on a unit chord: 0.15 up goes with about 0.989 forward, so ten legs
        // climb 1.5 over 9.89.
        const float run = std::sqrt(1 - rise * rise);
        for (int k = 0; k < 10; ++k)
            piece.samples.push_back({0, rise * static_cast<float>(k), run * static_cast<float>(k)});
        piece.end = {0, rise * 10, run * 10};
    }
    piece.length = static_cast<float>(piece.samples.size());
    return piece;
}

Template MakeRoadTemplate(const RoadPieceData& piece, const ThemeMaterials& materials) {
    const std::string surface = "road/" + piece.name;
    const std::string stripe = surface + "/stripe";
    // The builders capture the piece by value because they may run after the caller's `piece` is
    // gone.
    MeshLibrary::Add({surface, [piece] { return Surface(piece); }});
    MeshLibrary::Add({stripe, [piece] { return Stripe(piece); }});
    // One shared copy serves each object spawned from the template, and lives as long as the
    // spawning function does.
    auto data = std::make_shared<const RoadPieceData>(piece);
    MaterialRef road = materials.road, path = materials.path;
    return Template("road/" + piece.name, [data, road, path, surface, stripe](Transform* parent) {
        GameObject* object = NewObject("road." + data->name, parent);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = surface;
        renderer->material = road;
        GameObject* line = NewObject("stripe", object->transform());
        auto* lineRenderer = line->AddComponent<MeshRenderer>();
        lineRenderer->mesh = stripe;
        lineRenderer->material = path;

        // From here on `piece` is the Road component; the authored values are in `data`.
        auto* piece = object->AddComponent<Road>();
        piece->positions = data->samples;
        piece->length = data->length;
        piece->pathCount = static_cast<int>(data->samples.size());
        const size_t n = data->samples.size();
        for (size_t i = 0; i < n; ++i) {
            // Each sample faces the next, and the last one faces the end.
            Vector3 next = i + 1 < n ? data->samples[i + 1] : data->end;
            GameObject* sample = NewObject("sample", object->transform());
            sample->transform()->setLocalPosition(data->samples[i]);
            sample->transform()->setLocalRotation(
                Quaternion::LookRotation(next - data->samples[i]));
            // The road under this leg, so falling pieces rest on it; no trigger cares for it.
            auto* floor = sample->AddComponent<BoxCollider>();
            // In the sample's own frame the box top is level with the road, and its length runs
            // from -0.025 to 1.025, so boxes overlap slightly where legs meet.
            floor->setCenter({0, -0.25f, 0.5f});
            floor->setSize({halfWidth * 2, 0.5f, 1.05f});
            floor->setMeetsTriggers(false);
            piece->path.push_back(sample->transform());
        }
        GameObject* start = NewObject("start", object->transform());
        GameObject* end = NewObject("end", object->transform());
        end->transform()->setLocalPosition(data->end);
        // Yaw only: after a slope the next piece still starts level, as the last cross-section
        // does.
        end->transform()->setLocalRotation(Quaternion::Euler(0, data->endYaw, 0));
        // Start first, then end; the start keeps the piece's own origin and heading.
        piece->points = {start->transform(), end->transform()};
        return object;
    });
}
