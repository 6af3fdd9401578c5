/*
 * Builds a small demo world and draws an overlay of text and pictures over it. BuildDemoScene
 * registers meshes by name, creates materials and objects that use those names, and hands a
 * DemoDirector the transforms, animator and particle systems it drives. From then on the director
 * derives the runner's place, the sword's turn and the moment a box breaks from the game time.
 * DrawDemoOverlay meets the scene through picture names, some of which BuildDemoScene requests as
 * icons at its end, so both places must spell them alike.
 */
#include "DemoScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/ProductLooks.h"
#include "content/UiPictures.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterRig.h"
#include "platform/backend/gl/UiPainter.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {
// Shared by the road mesh, the runner's lap and the factor row: a new length moves all three
// together, while the box rows and gates keep their own fixed distances.
constexpr float kRoadLength = 160.0f;
constexpr float kRoadWidth = 5.0f;

// The demo is a scene of its own: its table replaces the one in use.
void UseDemoMeshes() {
    MeshLibrary::Use({
        {"cube",
         [] {
             MeshBuilder b;
             b.Box({}, Vector3::one());
             return b.Build();
         }},
        {"demo/road",
         [] {
             MeshBuilder b;
             // Centred at y = -0.25 with a height of 0.5, the slab has its top at y = 0, the
             // ground level for everything placed on it, and runs from z = 0 to z = 160.
             b.Box({0, -0.25f, kRoadLength * 0.5f}, {kRoadWidth, 0.5f, kRoadLength});
             Color edge = Color(0.82f, 0.84f, 0.9f);
             // The kerbs start where the slab ends: half the road is 2.5 and half a kerb 0.15, so
             // the left one is centred at x = -2.65. Their tops reach y = 0.2.
             b.Box({-kRoadWidth * 0.5f - 0.15f, -0.15f, kRoadLength * 0.5f},
                   {0.3f, 0.7f, kRoadLength}, edge);
             b.Box({kRoadWidth * 0.5f + 0.15f, -0.15f, kRoadLength * 0.5f},
                   {0.3f, 0.7f, kRoadLength}, edge);
             return b.Build();
         }},
        {"demo/stripe",
         [] {
             MeshBuilder b;
             // Its top lies at y = 0.02, just above the road's surface, so the two do not fight
             // for the same depth.
             b.Box({0, 0.01f, kRoadLength * 0.5f}, {0.8f, 0.02f, kRoadLength});
             return b.Build();
         }},
        {"demo/sword",
         [] {
             MeshBuilder b;
             Color steel = Color(0.92f, 0.94f, 1.0f), gold = Color::Hex(0xffc640),
                   grip = Color::Hex(0x5a3520);
             // Built along +y, then laid along +z: the grip at the origin, the blade forward.
             b.SetFrame({}, Quaternion::Euler(90, 0, 0));
             b.Cylinder({0, -0.25f, 0}, 0.05f, 0.33f, 6, grip);
             // The guard covers 0.06 to 0.14 along the sword, and the blade's outline begins at
             // exactly 0.14, so the parts meet without a gap.
             b.Box({0, 0.1f, 0}, {0.42f, 0.08f, 0.07f}, gold);
             b.Prism({{-0.07f, 0.14f}, {0.07f, 0.14f}, {0.07f, 1.45f}, {0, 1.6f}, {-0.07f, 1.45f}},
                     0.05f, steel);
             return b.Build();
         }},
        {"demo/gate",
         [] {
             MeshBuilder b;
             // The pane's 2.3 width is what puts the posts at 1.15 to either side in
             // BuildDemoScene; change them together.
             b.Box({0, 1.3f, 0}, {2.3f, 2.6f, 0.06f});
             return b.Build();
         }},
        {"demo/post",
         [] {
             MeshBuilder b;
             b.Box({0, 1.4f, 0}, {0.16f, 2.8f, 0.16f});
             return b.Build();
         }},
    });
}

MeshRenderer* Renderer(GameObject* o, const char* mesh, const MaterialRef& m) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material = m;
    return r;
}

GameObject* Place(const char* name, Vector3 p, Transform* parent = nullptr) {
    GameObject* o = NewObject(name, parent);
    // The position is local: relative to the parent when one is given, otherwise it serves as the
    // world position.
    o->transform()->setLocalPosition(p);
    return o;
}

// Runs the character down the road, swings the sword and sets off effects.
class DemoDirector : public Behaviour {
public:
    // BuildDemoScene fills these pointers right after adding the component. They are used without
    // a null check, so a new one must be set there too, before the first frame.
    Transform* player = nullptr;
    Transform* control = nullptr;
    Transform* sword = nullptr;
    Transform* cameraRig = nullptr;
    Animator* animator = nullptr;
    ParticleSystem* debris = nullptr;
    ParticleSystem* confetti = nullptr;
    ParticleSystem* sparks = nullptr;
    // Plain pointers, valid for as long as the boxes exist: a broken box is switched off, not
    // destroyed.
    std::vector<Transform*> boxes;

protected:
    void Start() override {
        // The animator calls this back for its IK pass, with the hands following wherever Update
        // last put the sword.
        animator->onAnimatorIK = [this] {
            for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
                animator->SetIKPositionWeight(g, 1);
                animator->SetIKRotationWeight(g, 1);
                animator->SetIKPosition(g, sword->position());
                // The rotation comes from the control, not the sword: the sword's roll flips
                // between 0 and 180 degrees, and the hands must not flip with it.
                animator->SetIKRotation(g, control->rotation());
            }
        };
    }
    void Update() override {
        float t = Time::time;
        // Eases from standing to a full run over the first half second: 0.5 at t = 0.25, and 1
        // from t = 0.5 on.
        float run = Mathf::Clamp01(t * 2.0f);
        // A lap covers 130 units at 6 per second, from z = 3 up to 133, short of the factor row
        // that starts near 137. At t = 10 the runner is at 63; at t = 22 the product 132 wraps to
        // 2, which gives z = 5.
        float z = std::fmod(t * 6.0f, kRoadLength - 30.0f) + 3.0f;
        player->setLocalPosition({0, 0, z});
        float look = std::sin(t * 2.1f);
        animator->SetFloat("Run", run);
        animator->SetFloat("Look", look);
        // The control is the pivot of the swing: a look of 1 yaws it by 90 degrees, and the sword,
        // its child, sweeps round with it.
        control->setLocalEulerAngles({0, look * 90.0f, 0});
        // Between -0.3 and 0.3 the sword keeps the roll it had, so the blade turns over once per
        // swing instead of flickering around the middle. Falling from 0.4 to -0.2 it stays at 0;
        // past -0.3 it becomes 180.
        sword->setLocalEulerAngles({0, 0,
                                    look > 0.3f    ? 0.0f
                                    : look < -0.3f ? 180.0f
                                                   : sword->localEulerAngles().z});
        // Moves the rig and not the camera, so the camera's own offset and tilt within the rig
        // stay as they were built.
        cameraRig->setPosition({0, 0, z});

        // Break the boxes the sword passes.
        for (Transform* box : boxes) {
            GameObject* o = box->gameObject();
            // An inactive box is already broken; without this it would burst again on each frame
            // the runner spends near it.
            if (!o->activeSelf()) continue;
            float dz = box->position().z - z;
            // Just the distance along the road counts, so the four boxes of a row break in the
            // same frame. The row at z = 14 goes once the runner is past 12.6.
            if (dz < 1.4f && dz > -0.5f) {
                // One debris system serves all the boxes, so it has to be moved and coloured
                // before it emits.
                debris->transform()->setPosition(box->position() + Vector3{0, 0.4f, 0});
                debris->color = o->GetComponent<MeshRenderer>()->color();
                debris->Emit(14);
                sparks->transform()->setPosition(box->position() + Vector3{0, 0.6f, 0});
                sparks->Emit(8);
                o->SetActive(false);
            }
        }
        // True on the first frame after each even second, given that time grows by deltaTime per
        // frame: with a 0.016 s frame, t = 4.005 leaves 0.005 and fires, while the next frame
        // leaves 0.021 and does not.
        if (std::fmod(t, 2.0f) < Time::deltaTime) {
            confetti->transform()->setPosition({0, 1.5f, z + 6});
            confetti->Emit(40);
        }
    }
    void LateUpdate() override {
        // Boxes come back once the runner has passed and loops around.
        for (Transform* box : boxes)
            if (!box->gameObject()->activeSelf() && box->position().z < player->position().z - 40)
                box->gameObject()->SetActive(true);
    }
};
}  // namespace

void BuildDemoScene() {
    UseDemoMeshes();
    AddUiPictures();  // the overlay shows the game's icons
    auto roadMat = MakeMaterial("road", Color::Hex(0x6f7fa8));
    auto stripeMat = MakeMaterial("path", Color::Hex(0xf0b23c));
    stripeMat->glossiness = 0.1f;
    auto gateGood = MakeMaterial("gate good", Color::Hex(0x35d07f, 0.55f));
    // The flag goes with the 0.55 alpha of the colour above: the pane is to be blended with what
    // stands behind it.
    gateGood->transparent = true;
    gateGood->emission = 0.25f;
    auto gateBad = MakeMaterial("gate bad", Color::Hex(0xff4d5e, 0.55f));
    gateBad->transparent = true;
    gateBad->emission = 0.25f;
    auto postMat = MakeMaterial("post", Color::Hex(0xffffff));
    auto swordMat = MakeMaterial("sword", Color::white());
    swordMat->glossiness = 0.9f;

    GameObject* road = NewObject("Road");
    Renderer(road, "demo/road", roadMat);
    Renderer(Place("Stripe", {}, road->transform()), "demo/stripe", stripeMat);

    // Cut targets: rows of coloured blocks.
    const unsigned colors[] = {0xffc24b, 0x4bc8ff, 0xff6b9a, 0x9b7bff, 0x6ee07a};
    std::vector<Transform*> boxes;
    for (int row = 0; row < 14; ++row) {
        // One material per row, shared by its four boxes. The five colours repeat, so row 5 looks
        // like row 0.
        auto mat = MakeMaterial("box", Color::Hex(colors[row % 5]));
        for (int i = 0; i < 4; ++i) {
            // The centres run from x = -1.65 to 1.65 in steps of 1.1, which leaves gaps of 0.2
            // between boxes 0.9 wide. At y = 0.45, half their height, they stand on the road.
            GameObject* box = Place("Box", {-1.65f + i * 1.1f, 0.45f, 14.0f + row * 8.0f});
            box->transform()->setLocalScale({0.9f, 0.9f, 0.9f});
            Renderer(box, "cube", mat);
            boxes.push_back(box->transform());
        }
    }
    // Gates with their values.
    for (int g = 0; g < 5; ++g) {
        // Rows are 8 apart and gates 24, so a gate falls midway between two rows: the first at 18,
        // between 14 and 22.
        float z = 18.0f + g * 24.0f;
        for (int side = 0; side < 2; ++side) {
            float x = side ? 1.25f : -1.25f;
            GameObject* gate = Place("Gate", {x, 0, z});
            Renderer(gate, "demo/gate", side ? gateBad : gateGood);
            Renderer(Place("Post", {-1.15f, 0, 0}, gate->transform()), "demo/post", postMat);
            Renderer(Place("Post", {1.15f, 0, 0}, gate->transform()), "demo/post", postMat);
            // The pane is 0.06 thick, so 0.05 towards the camera puts the text clear of its front
            // face.
            auto* label =
                Place("Value", {0, 1.6f, -0.05f}, gate->transform())->AddComponent<TextMesh>();
            // Even gates pair +5 with -3, odd ones ×2 with ÷2; side 0, on the left, gets the good
            // value. The director does not read these texts.
            label->text = side ? (g % 2 ? "÷2" : "-3") : (g % 2 ? "×2" : "+5");
            label->size = 1.1f;
        }
    }
    // The factor row at the end of the road.
    for (int i = 0; i < 10; ++i) {
        // Blocks stand at z = 138, 140 and so on to 156; a depth of 1.8 leaves 0.2 between them.
        float z = kRoadLength - 22.0f + i * 2.0f;
        Color c = Color::HSVToRGB(0.02f + i * 0.075f, 0.65f, 1.0f);
        GameObject* block = Place("Factor", {0, 0.6f, z});
        block->transform()->setLocalScale({kRoadWidth, 1.2f, 1.8f});
        Renderer(block, "cube", MakeMaterial("factor", c));
        // Placed in the world and not under the block, whose scale of 5 by 1.2 by 1.8 would
        // stretch the text. The block's front face is at z - 0.9, so the label floats 0.01 before
        // it.
        auto* label = Place("Label", {0, 1.25f, z - 0.91f})->AddComponent<TextMesh>();
        label->text = "X" + std::to_string(i + 1);
        label->size = 0.9f;
    }

    // The runner.
    GameObject* player = Place("Player", {0, 0, 3});
    // The director fetches this component further down, so it has to be here by then.
    player->AddComponent<Animator>();
    // The second character of the shop wears the most parts: armour, cape and helmet.
    const auto& characters = ShippedLooks().characters;
    BuildCharacterBody(player->transform(),
                       characters.size() > 1 ? characters[1].look : CharacterLook{});
    GameObject* control = Place("Control", {0, 1.05f, 0.1f}, player->transform());
    GameObject* sword = Place("Sword", {0, 0, 0.5f}, control->transform());
    auto* swordRenderer = Renderer(sword, "demo/sword", swordMat);
    swordRenderer->castShadow = true;

    // Camera rig: behind and above, looking down the road.
    GameObject* rig = NewObject("RenderView");
    GameObject* cam = Place("Main Camera", {0, 6.0f, -6.5f}, rig->transform());
    cam->transform()->setLocalEulerAngles({32, 0, 0});
    if (const char* v = std::getenv("SABRE_DEMO_CAMERA")) {
        float x, y, z, pitch, yaw;
        // All five numbers must be read, or the default view stays: "0,3,-4,20,0" puts the camera
        // at (0, 3, -4) within the rig, pitched by 20 degrees with no yaw.
        if (std::sscanf(v, "%f,%f,%f,%f,%f", &x, &y, &z, &pitch, &yaw) == 5) {
            cam->transform()->setLocalPosition({x, y, z});
            cam->transform()->setLocalEulerAngles({pitch, yaw, 0});
        }
    }
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = Color::Hex(0x6ec3f0);

    auto effect = [](const char* name, ParticleSystem::Look look, Color c, float speed, float size,
                     float life, float spread) {
        auto* ps = NewObject(name)->AddComponent<ParticleSystem>();
        ps->look = look;
        ps->color = c;
        ps->startSpeed = speed;
        ps->size = size;
        ps->lifetime = life;
        ps->spread = spread;
        return ps;
    };
    GameObject* director = NewObject("Director");
    auto* d = director->AddComponent<DemoDirector>();
    d->player = player->transform();
    d->control = control->transform();
    d->sword = sword->transform();
    d->cameraRig = rig->transform();
    d->animator = player->GetComponent<Animator>();
    // White is a placeholder, as the director sets the colour of the broken box before each burst.
    d->debris = effect("Debris", ParticleSystem::Look::Debris, Color::white(), 5, 0.22f, 1.2f, 70);
    d->confetti =
        effect("Confetti", ParticleSystem::Look::Confetti, Color::white(), 8, 0.18f, 2.5f, 35);
    d->sparks =
        effect("Sparks", ParticleSystem::Look::Spark, Color::Hex(0xffe08a), 7, 0.12f, 0.35f, 80);
    d->boxes = boxes;

    // Product pictures: a sword and a few characters, drawn once into icons.
    GameObject* shelf = NewObject("Icon models");
    // The inactive parent keeps the models out of the road scene; they are there for the icon
    // requests.
    shelf->SetActive(false);
    GameObject* swordModel = NewObject("Sword model", shelf->transform());
    Renderer(swordModel, "demo/sword", swordMat);
    Icons::View swordView;
    swordView.yaw = -90;
    swordView.pitch = 90;
    swordView.roll = 45;
    Icons::Request("icon:demo-sword", swordModel, swordView);
    // Stops at four because the overlay has slots demo-0 to demo-3; with fewer characters, the
    // later names are not requested.
    for (size_t i = 0; i < characters.size() && i < 4; ++i) {
        GameObject* model = NewObject(characters[i].id, shelf->transform());
        BuildCharacterBody(model->transform(), characters[i].look);
        Icons::Request("icon:demo-" + std::to_string(i), model);
    }
}

void DrawDemoOverlay(UiPainter& p, int width, int height) {
    // The layout is written for a width of 1080 and scaled by u: in a window 540 wide, u is 0.5
    // and a 40 unit margin takes 20 pixels.
    float u = width / 1080.0f;
    UiPainter::Transform2D screen;
    UiTextStyle title;
    title.size = 84 * u;
    title.bold = true;
    title.shadow = Color(0, 0, 0, 0.35f);
    p.Text(screen, {0, height - 200 * u}, {float(width), height - 60 * u}, "LEVEL 7", title);
    const char* ids[] = {"icon:demo-sword", "icon:demo-0", "icon:demo-1", "icon:demo-2",
                         "icon:demo-3"};
    for (int i = 0; i < 5; ++i) {
        // Five tiles of 185 with a step of 205 end at 40 + 820 + 185 = 1045, inside the 1080
        // width.
        Vector2 min{40 * u + i * 205 * u, height - 420 * u}, max = min + Vector2{185 * u, 185 * u};
        // The panel goes first, since the icon is drawn over it in the same rectangle.
        p.Image(screen, min, max, p.sprites().Find("panel"), Color(1, 1, 1, 0.85f), {}, u);
        p.Image(screen, min, max, p.sprites().Find(ids[i]), Color::white());
    }
    const char* sprites[] = {"coin", "gem",    "lock", "star",  "heart",     "chest",
                             "gear", "ad",     "hand", "sound", "vibration", "clock",
                             "fire", "shield", "gift", "retry"};
    for (int i = 0; i < 16; ++i) {
        // The integer division picks the row: picture 10 falls in column 2 of row 1, at x = 296
        // and y = 328 before scaling. The loop's 16 must match the list above.
        Vector2 min{40 * u + (i % 8) * 128 * u, 200 * u + (i / 8) * 128 * u};
        p.Image(screen, min, min + Vector2{110 * u, 110 * u}, p.sprites().Find(sprites[i]),
                i % 3 == 0 ? Color::white() : Color::Hex(0xffe08a));
    }
    UiFill radial;
    radial.method = UiFillMethod::Radial;
    radial.amount = 0.7f;
    p.Image(screen, {880 * u, 420 * u}, {1040 * u, 580 * u}, p.sprites().Find("ring"),
            Color::Hex(0x35c46a), radial);
    UiTextStyle cyr;
    cyr.size = 44 * u;
    // Cyrillic, Polish letters and signs in one line make the text drawing go beyond ASCII.
    p.Text(screen, {0, 600 * u}, {float(width), 680 * u}, "Уровень пройден! Żółć ÷ × №", cyr);
}
