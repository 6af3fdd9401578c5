#include "content/PanelsContent.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "content/LevelContent.h"
#include "content/PanelWidgets.h"
#include "content/SceneContext.h"
#include "core/Game.h"
#include "devtools/Cheats.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"
#include "services/Localization.h"
#include "services/Rate.h"
#include "services/Settings.h"

using namespace PanelWidgets;

namespace {
void Register(const std::string& path, Component* control) {
    UiPaths::Register(path, control->gameObject());
}

std::string AssetsDir(const SceneContext& context) {
    return context.options.assetsDir.empty() ? DefaultAssetsDir() : context.options.assetsDir;
}

// A round switch: the "off" picture lies under the "on" one, so hiding "on" shows "off".
Image* Switch(Settings* settings, Transform* card, const std::string& name,
              const std::string& sprite, const std::string& caption, Vector2 position,
              void (Settings::*toggle)()) {
    Button* button = MakeButton(name, card, "circle", kBlue, position, {260, 260},
                                [settings, toggle] { (settings->*toggle)(); });
    Icon("off", button->transform(), sprite + "-off", Color::Hex(0xffffff, 0.55f), {0, 0},
         {150, 150});
    Image* on = Icon("on", button->transform(), sprite, kWhite, {0, 0}, {150, 150});
    Text("caption", button->transform(), caption, 46, {0, -180}, {360, 70});
    Register("Settings/" + name, button);
    return on;
}

Slider* ZoomSlider(Settings* settings, Transform* card) {
    RectTransform* rect = Node("zoom", card, {0, -150}, {600, 70});
    Picture(rect, "pill", kRow)->raycastTarget = true;
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    // The step is the rounded value; the slider itself moves freely.
    slider->minValue = 0.0f;
    slider->maxValue = 2.0f;
    slider->wholeNumbers = false;
    RectTransform* area = RectTransform::Create("area", rect->transform());
    area->Stretch(35, 0, 35, 0);
    RectTransform* handle = RectTransform::Create("handle", area->transform());
    handle->SetAnchors({0, 0.5f}, {0, 0.5f});
    handle->setSizeDelta({96, 96});
    Picture(handle, "circle", kGold);
    slider->handleRect.Reset(handle);
    slider->onValueChanged.AddListener([settings](float) { settings->ChangeZoom(); });
    slider->UpdateVisuals();
    Text("far", card, "FAR", 40, {-300, -235}, {220, 60});
    Text("near", card, "NEAR", 40, {300, -235}, {220, 60});
    Register("Settings/zoom", slider);
    return slider;
}

void BuildSettings(SceneContext& context) {
    RectTransform* root = RectTransform::Create("Settings", context.canvas->transform());
    root->Stretch();
    auto* settings = root->gameObject()->AddComponent<Settings>();
    context.game->settings = settings;
    settings->privacyPolicy = ReadPrivacyPolicy(AssetsDir(context), context.errors);
    Blocker(root->transform());

    RectTransform* card = Node("card", root->transform(), {0, 40}, {880, 1240});
    Picture(card, "panel-round", kCard);
    Transform* inside = card->transform();
    Text("title", inside, "SETTINGS", 84, {0, 520}, {700, 110});
    Button* close = MakeButton("close", inside, "circle", kRow, {370, 550}, {120, 120},
                               [settings] { settings->Close(); });
    Icon("icon", close->transform(), "cross", kWhite, {0, 0}, {60, 60});
    Register("Settings/close", close);

    settings->sound =
        Switch(settings, inside, "sound", "sound", "SOUND", {-190, 270}, &Settings::ToggleSound);
    settings->vibro = Switch(settings, inside, "vibro", "vibration", "VIBRATION", {190, 270},
                             &Settings::ToggleVibro);

    Text("camera", inside, "CAMERA", 50, {0, -60}, {700, 70});
    settings->zoom = ZoomSlider(settings, inside);

    Button* rate = MakeButton("rate", inside, "pill", kGreen, {0, -360}, {560, 130},
                              [settings] { settings->Rate(); });
    Caption(rate, "RATE US", 56);
    Register("Settings/rate", rate);
    Button* privacy = MakeButton("privacy", inside, "pill", kGrey, {0, -510}, {560, 100},
                                 [settings] { settings->PrivacyPolicy(); });
    Caption(privacy, "PRIVACY POLICY", 42);
    Register("Settings/privacy", privacy);
}

void BuildRate(SceneContext& context) {
    RectTransform* root = RectTransform::Create("Rate", context.canvas->transform());
    root->Stretch();
    auto* rate = root->gameObject()->AddComponent<Rate>();
    rate->levels = kRateLevels;
    context.game->rate = rate;
    Blocker(root->transform());

    RectTransform* card = Node("card", root->transform(), {0, 60}, {860, 820});
    Picture(card, "panel-round", kCard);
    Transform* inside = card->transform();
    Text("title", inside, "ENJOYING THE GAME?", 70, {0, 290}, {780, 100});
    Untranslated(
        Text("stars", inside, "\u2605\u2605\u2605\u2605\u2605", 110, {0, 150}, {700, 130}, kGold));
    Text("ask", inside, "YOUR RATING HELPS US MAKE IT BETTER", 46, {0, 10}, {760, 130});
    Button* accept = MakeButton("rate", inside, "pill", kGreen, {0, -170}, {520, 130},
                                [rate] { rate->Android(); });
    Caption(accept, "RATE", 60);
    Register("Rate/rate", accept);
    Button* later = MakeButton("later", inside, "pill", kGrey, {0, -320}, {420, 100},
                               [rate] { rate->Close(); });
    Caption(later, "LATER", 44);
    Register("Rate/later", later);
}

std::string ReadTable(const std::string& path, int& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot be read; the texts stay as they are written");
        ++errors;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Last, so that it wakes after every screen has written its first texts.
void BuildLocalization(SceneContext& context) {
    auto* localization = NewObject("Localization")->AddComponent<Localization>();
    std::string path = AssetsDir(context) + "/translations.csv";
    localization->translation = ReadTable(path, context.errors);
    if (!localization->translation.empty())
        context.errors += CheckTranslationTable(localization->translation, path, kTableLanguages,
                                                localization->offset);
    localization->languages = kTableLanguages;
    localization->systemLanguage = SystemLanguageFromCode(context.options.language);
}
}  // namespace

void BuildPanels(SceneContext& context) {
    BuildSettings(context);
    BuildRate(context);
    BuildCheats(context);
    BuildLocalization(context);
}
