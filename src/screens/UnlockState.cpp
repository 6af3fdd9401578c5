#include "screens/UnlockState.h"

#include <algorithm>
#include <cstdint>

#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "economy/Wording.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "screens/Info.h"
#include "screens/Motion.h"
#include "screens/RewardOffer.h"
#include "screens/Rewards.h"
#include "services/Analytics.h"
#include "services/Effect.h"

namespace {
const char* const kIndex = "UnlockIndex";
const char* const kValue = "UnlockValue";
const char* const kUsed = "UnlockUsed";
}  // namespace

// The default is -1 because 0 is a real position, the first sword.
int UnlockState::index() { return Data::Get(kIndex, -1); }
void UnlockState::setIndex(int value) { Data::Set(kIndex, value); }
int UnlockState::value() { return Data::Get(kValue, 0); }
void UnlockState::setValue(int value) { Data::Set(kValue, value); }
bool UnlockState::used() { return Data::GetBool(kUsed, false); }
void UnlockState::setUsed(bool value) { Data::SetBool(kUsed, value); }

// Never below 1, because Show and Unlocked divide by it; a configured 0 gives a picture that one
// level fills.
int UnlockState::Steps() { return std::max(1, Config::data().unlockLevels); }

Product* UnlockState::product() const { return Rewards::ProductAt(Game::activeSwords(), index()); }

void UnlockState::Awake() {
    Check::Wired("UnlockState", "content/RewardScreensContent.cpp",
                 {{"panel", panel},
                  {"shadow", shadow},
                  {"icon", icon},
                  {"percent", percent},
                  {"buttons", buttons},
                  {"open", open},
                  {"no", no},
                  {"openText", openText}});
    gameObject()->SetActive(false);
}

bool UnlockState::ChooseSword() {
    int stored = index();
    Product* current = product();
    if (stored != -1 && current && !current->unlocked()) return true;
    if (stored != -1 && !current)
        Log::Warning("UnlockState: stored " + std::string(kIndex) + " " + std::to_string(stored) +
                     " is outside the sword shop; choosing another sword");
    // A sword bought or won meanwhile hands its steps on to the next one.
    std::vector<int> candidates = Rewards::Candidates(Game::activeSwords(), true);
    if (candidates.empty()) return false;
    setIndex(
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]);
    return true;
}

void UnlockState::ChooseNext() {
    std::vector<int> candidates = Rewards::Candidates(Game::activeSwords(), false);
    if (candidates.empty()) return;
    int n = static_cast<int>(candidates.size());
    int pick = Random::Range(0, n);
    // Another sword than the one just shown, when there is another.
    if (candidates[static_cast<size_t>(pick)] == index()) pick = (pick + 1) % n;
    setIndex(candidates[static_cast<size_t>(pick)]);
}

void UnlockState::SetPicture(Product* p) {
    std::string sprite = Rewards::Sprite(p);
    icon->sprite = sprite;
    shadow->sprite = sprite;
}

void UnlockState::UpdatePercent() { percent->text = Rewards::Percent(icon->fillAmount()); }

void UnlockState::PrepareButtons(bool fill) {
    Motion::SetShown(buttons, true);
    Motion::SetScale(buttons, 0.0f);
    Motion::SetScale(open, 1.0f);
    Motion::SetScale(no, 0.0f);
    openText->text = fill ? Text::Format(Wording("Fill +{0}%"), Mathf::RoundToInt(100.0f / Steps()))
                          : Wording("Unlock");
}

void UnlockState::AppendOffer() {
    playing_.Join(Tween::Scale(buttons, 1.0f, 0.5f).SetEase(Ease::OutBack));
    playing_.AppendCallback([this] { offer_.Arm(1.25f); });
    playing_.AppendInterval(1.0f);
    playing_.Append(Tween::Scale(no, 1.0f, 0.5f).SetEase(Ease::OutBack));
}

void UnlockState::Show() {
    if (!ChooseSword()) {
        // Every sword is had: nothing to earn, nothing stored.
        if (Game* game = Game::active()) game->Skin();
        return;
    }
    offer_.Open();
    Motion::SetShown(shadow->transform(), true);
    SetPicture(product());
    Motion::SetScale(panel, 0.0f);

    int steps = Steps();
    float share = static_cast<float>(value()) / static_cast<float>(steps);
    icon->setFillAmount(share);
    UpdatePercent();
    // A stored value can be anything; one more must not wrap.
    int v = static_cast<int>(std::min<int64_t>(int64_t(value()) + 1, INT32_MAX));
    setValue(v);
    PrepareButtons(v < steps);

    playing_.Kill();
    playing_ = Sequence::Create(this);
    playing_.Append(Tween::Scale(panel, 1.0f, 0.5f))
        .Join(Tween::LocalMove(panel, Vector3::zero(), 0.5f));
    playing_.Append(UiTweens::Fill(icon, share + 1.0f / static_cast<float>(steps), 0.5f)
                        .SetEase(Ease::Linear)
                        .OnUpdate([this] { UpdatePercent(); }));

    // A full picture always offers the sword; one step short offers nothing, as the next level
    // completes it; earlier the extra step is offered once per sword.
    if ((!used() || v == steps) && v != steps - 1)
        AppendOffer();
    else
        playing_.AppendInterval(0.5f).AppendCallback([this] { Hide(); });
}

void UnlockState::Unlock() {
    offer_.AskAd(value() < Steps() ? "Fill" : "Unlock", [this] { Unlocked(); });
}

void UnlockState::Unlocked() {
    // A reward that comes late, for a screen already declined or gone, changes nothing; the
    // reward drives the screen from here on.
    if (!offer_.Claim()) return;
    Motion::SetShown(buttons, false);
    int steps = Steps();
    if (value() >= steps) {
        Product* p = product();
        if (p) {
            p->setUnlocked(true);
            Effect::Sound(&Effect::Money);
            Analytics::Event("Sword", "Unlock", 0);
            if (Shop* swords = Game::activeSwords()) swords->SetSelected(p);
        }
        // The next sword starts from nothing in the same step, so a restart during the flight
        // cannot offer a full picture again.
        Restart();
        FlyToShop();
        return;
    }
    setUsed(true);
    setValue(value() + 1);
    playing_.Kill();
    playing_ = Sequence::Create(this);
    float share = static_cast<float>(value()) / static_cast<float>(steps);
    playing_.Append(UiTweens::Fill(icon, share, 0.5f).SetEase(Ease::Linear).OnUpdate([this] {
        UpdatePercent();
    }));
    if (value() >= steps) {
        // Only when the number of steps changed since the screen showed.
        PrepareButtons(false);
        AppendOffer();
    } else {
        playing_.AppendInterval(0.5f).AppendCallback([this] { Hide(); });
    }
}

void UnlockState::FlyToShop() {
    Game* game = Game::active();
    Button* button = game ? game->info->swordShop : nullptr;
    Transform* picture = shadow->transform();
    playing_.Kill();
    playing_ = Sequence::Create(this);
    // The silhouette lights up into the sword itself as it leaves.
    Color restColor = shadow->color;
    Rewards::AppendFlight(
        playing_, picture, button,
        [this, restColor] {
            shadow->color = restColor;
            Hide();
        },
        UiTweens::GraphicColor(shadow, Color::white(), 0.25f));
}

void UnlockState::Close() {
    if (offer_.Take()) Hide();
}

void UnlockState::Restart() {
    setValue(0);
    setUsed(false);
    ChooseNext();
}

void UnlockState::Hide() {
    offer_.Close();
    // The picture is complete and declined: start again on another sword.
    if (value() >= Steps()) Restart();
    playing_.Kill();
    playing_ = Sequence::Create(this);
    playing_.Append(Tween::Scale(panel, 0.0f, 0.5f));
    playing_.AppendCallback([this] { offer_.Leave(&Game::Skin); });
}

void UnlockState::OnDisable() { offer_.Disabled(); }
