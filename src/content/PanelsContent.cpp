/*
 * Builds the settings and rating panels under the canvas, then the cheats, and last the
 * localization object. The panel builders create a root with its component, store that component
 * in the Game, lay a press-blocking shade and put a card of controls over it. The buttons call
 * back into the component and are registered under UiPaths names such as "Settings/close".
 * Problems with the text files are added to `context.errors` and do not stop the build.
 */
#include "content/PanelsContent.h"

#include <functional>

#include "content/LevelContent.h"
#include "content/PanelWidgets.h"
#include "content/SceneContext.h"
#include "core/Game.h"
#include "devtools/Cheats.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextFile.h"
#include "platform/text/TextUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"
#include "screens/Info.h"
#include "services/Localization.h"
#include "services/Rate.h"
#include "services/Settings.h"

using namespace PanelWidgets;

namespace {
void Register(const std::string& path, Component* control) {
    UiPaths::Register(path, control->gameObject());
}

// A folder given in the options wins over the build's own. The privacy policy and the translations
// both go through here, so they come from the same place.
std::string AssetsDir(const SceneContext& context) {
    return context.options.assetsDir.empty() ? DefaultAssetsDir() : context.options.assetsDir;
}

// A round switch. The "on" look is a coloured disc over the whole button, so hiding it shows the
// grey "off" look beneath.
Image* Switch(Settings* settings, Transform* card, const std::string& name,
              const std::string& sprite, const std::string& caption, Vector2 position,
              void (Settings::*toggle)()) {
    constexpr Vector2 kSize{260, 260};
    // The lambda keeps a plain pointer to the Settings component, which sits on the root object
    // above this button.
    Button* button = MakeButton(name, card, "circle", kRow, position, kSize,
                                [settings, toggle] { (settings->*toggle)(); });
    Icon("off", button->transform(), sprite + "-off", Color::Hex(0xffffff, 0.55f), {0, 0},
         {150, 150});
    // The white icon is a child of the disc, so hiding the returned image hides both and uncovers
    // the "-off" icon made before it.
    Image* on = Picture(Node("on", button->transform(), {0, 0}, kSize), "circle", kBlue);
    Icon("icon", on->transform(), sprite, kWhite, {0, 0}, {150, 150});
    TextLabel("caption", button->transform(), caption, 46, {0, -180}, {360, 70});
    Register("Settings/" + name, button);
    return on;
}

Slider* ZoomSlider(Settings* settings, Transform* card) {
    RectTransform* rect = Node("zoom", card, {0, -150}, {600, 70});
    // Pictures ignore presses unless told otherwise; without this the bar could not be touched.
    Picture(rect, "pill", kRow)->raycastTarget = true;
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    // The step is the rounded value; the slider itself moves freely.
    slider->minValue = 0.0f;
    // Rounding a value from 0 to 2 gives three zoom steps: 0, 1 and 2.
    slider->maxValue = 2.0f;
    slider->wholeNumbers = false;
    RectTransform* area = RectTransform::Create("area", rect->transform());
    // The inset of 35 is half the bar's height, so the handle's centre travels 530 of the 600
    // units and stops where the rounded ends begin.
    area->Stretch(35, 0, 35, 0);
    RectTransform* handle = RectTransform::Create("handle", area->transform());
    handle->SetAnchors({0, 0.5f}, {0, 0.5f});
    handle->setSizeDelta({96, 96});
    Picture(handle, "circle", kGold);
    slider->handleRect.Reset(handle);
    // The range and the handle are set before the listener goes in, as `settings->zoom` is not
    // assigned until this function has returned.
    slider->onValueChanged.AddListener([settings](float) { settings->ChangeZoom(); });
    slider->UpdateVisuals();
    TextLabel("far", card, "FAR", 40, {-300, -235}, {220, 60});
    TextLabel("near", card, "NEAR", 40, {300, -235}, {220, 60});
    Register("Settings/zoom", slider);
    return slider;
}

void BuildSettings(SceneContext& context) {
    RectTransform* root = RectTransform::Create("Settings", context.canvas->transform());
    root->Stretch();
    auto* settings = root->gameObject()->AddComponent<Settings>();
    context.game->settings = settings;
    settings->privacyPolicy = ReadPrivacyPolicy(AssetsDir(context), context.errors);
    // Made before the card, so that the card lies above it and its buttons still get their
    // presses.
    Blocker(root->transform());

    RectTransform* card = Node("card", root->transform(), {0, 40}, {880, 1240});
    Picture(card, "panel-round", kCard);
    Transform* inside = card->transform();
    TextLabel("title", inside, "SETTINGS", 70, {0, 520}, {620, 110});
    Button* close = MakeButton("close", inside, "circle", kRow, {380, 560}, {110, 110},
                               [settings] { settings->Close(); });
    Icon("icon", close->transform(), "cross", kWhite, {0, 0}, {60, 60});
    Register("Settings/close", close);

    settings->sound =
        Switch(settings, inside, "sound", "sound", "SOUND", {-190, 270}, &Settings::ToggleSound);
    settings->vibro = Switch(settings, inside, "vibro", "vibration", "VIBRATION", {190, 270},
                             &Settings::ToggleVibro);

    TextLabel("camera", inside, "CAMERA", 50, {0, -60}, {700, 70});
    settings->zoom = ZoomSlider(settings, inside);

    Button* rate = MakeButton("rate", inside, "pill", kGreen, {0, -360}, {560, 130},
                              [settings] { settings->Rate(); });
    Caption(rate, "RATE US", 56);
    Register("Settings/rate", rate);
    Button* privacy = MakeButton("privacy", inside, "pill", kGrey, {0, -510}, {600, 110},
                                 [settings] { settings->PrivacyPolicy(); });
    Caption(privacy, "PRIVACY POLICY", 38);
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
    TextLabel("title", inside, "ENJOYING THE GAME?", 70, {0, 290}, {780, 100});
    // The stars are only a picture written as text, so the translation must leave them alone.
    Untranslated(TextLabel("stars", inside, "\u2605\u2605\u2605\u2605\u2605", 110, {0, 150},
                           {700, 130}, kGold));
    TextLabel("ask", inside, "YOUR RATING HELPS US MAKE IT BETTER", 46, {0, 10}, {760, 130});
    Button* accept = MakeButton("rate", inside, "pill", kGreen, {0, -170}, {520, 130},
                                [rate] { rate->Android(); });
    Caption(accept, "RATE", 60);
    Register("Rate/rate", accept);
    Button* later = MakeButton("later", inside, "pill", kGrey, {0, -320}, {420, 100},
                               [rate] { rate->Close(); });
    Caption(later, "LATER", 44);
    Register("Rate/later", later);
}

// On failure it logs the reason, counts one error and returns an empty text, which
// BuildLocalization takes as having no table to check.
std::string ReadTable(const std::string& path, int& errors) {
    std::string why;
    std::optional<std::string> text = TextFile::Read(path, TextFile::kContentMaxBytes, &why);
    if (!text) {
        Log::Error(path + ": " + why + "; the texts stay as they are written");
        ++errors;
        return {};
    }
    return *text;
}

// A plain range check, because the text is UTF-8: bytes outside ASCII can be negative as `char`,
// which std::isdigit does not accept.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the screens show one: digits with grouping, a sign or multiplier in front, a
// percent, a slash between counts, a currency sign ("1 250", "x3", "+5", "0%", "3/10", "$900").
bool IsReadout(const std::string& text) {
    std::string rest = text;
    // Strips one mark at most, so "x3" leaves "3" while "x-3" is refused at the minus.
    for (const char* mark : {"x", "X", "\u00D7", "\u00F7", "+", "-"})
        if (Text::StartsWith(rest, mark)) {
            // The multiplication and division signs take two bytes in UTF-8, so the mark's own
            // size is cut off rather than one character.
            rest = rest.substr(std::string(mark).size());
            break;
        }
    // The loop below looks at single bytes and would refuse the two of a no-break space, so it
    // becomes a plain space first.
    rest = Text::Replace(rest, "\u00A0", " ");
    bool digit = false;
    for (char c : rest) {
        if (IsDigit(c))
            digit = true;
        else if (std::string(" .,:/%$").find(c) == std::string::npos)
            return false;
    }
    // At least one digit is needed, so a lone "%" or "..." is not taken for a number.
    return digit;
}

// Numbers are written by code and read the same in every language: their labels are tagged so
// that the translation leaves them alone, or, for amounts with "$", changes only the sign. A
// label already tagged keeps its tag. The level caption is always rewritten from its format.
void TagReadouts(SceneContext& context) {
    // Looks through the labels in the scene at this moment, so those made afterwards are not
    // tagged here.
    for (Label* label : Scene::current()->FindObjectsOfType<Label>()) {
        GameObject* owner = label->gameObject();
        if (!owner->tag.empty() || !IsReadout(label->text)) continue;
        // "3/10" becomes IgnoreTranslate and "$900" becomes Money.
        owner->tag = label->text.find('$') == std::string::npos ? "IgnoreTranslate" : "Money";
    }
    // Set whatever the label's text or earlier tag, unlike in the loop above. The info screen, or
    // its level label, may be absent.
    if (Info* info = context.game->info; info && info->level)
        info->level->gameObject()->tag = "IgnoreTranslate";
}

// Last, so that it wakes after every screen has written its first texts.
void BuildLocalization(SceneContext& context) {
    TagReadouts(context);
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

// The other screens must already be built, and BuildLocalization must stay last: it tags the
// number labels it finds in the scene, those of the panels made here among them. `context.canvas`
// and `context.game` are used without a null check, so both must be set.
void BuildPanels(SceneContext& context) {
    BuildSettings(context);
    BuildRate(context);
    BuildCheats(context);
    BuildLocalization(context);
}
