#include "screens/CompleteState.h"

#include "core/AdTicket.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/input/Input.h"
#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "runner/Player.h"
#include "screens/Info.h"
#include "screens/Motion.h"
#include "services/Analytics.h"
#include "services/Effect.h"

namespace {
bool FreeMultiplier() { return Data::GetBool("FreeMultiplier", true); }

// The primary pointer went down this frame: the first touch, or with none the mouse button.
bool PrimaryPressBegan() {
    // While a finger is down, the mouse is not consulted, and a second finger landing beside a
    // held first one does not count as a press.
    if (Input::touchCount() > 0) return Input::touches().front().phase == TouchPhase::Began;
    return Input::GetMouseButtonDown(0);
}
}  // namespace

// A bound belongs to the zone above it: 0.2 already shows x3, and 0.8 is back at x2.
int CompleteState::MultiplierShown(float value) {
    if (value < 0.2f) return 2;
    if (value < 0.38f) return 3;
    if (value < 0.62f) return 4;
    if (value < 0.8f) return 3;
    return 2;
}

// The zone is also the index into bonuses, so it must stay within 0 to 4. At 0.39 the swinging
// preview reads x4, but this returns x3 in zone 1; Double then writes the picked amount over the
// preview.
CompleteState::Pick CompleteState::MultiplierPicked(float value) {
    if (value < 0.18f) return {2, 0};
    if (value < 0.395f) return {3, 1};
    if (value < 0.605f) return {4, 2};
    if (value < 0.82f) return {3, 3};
    return {2, 4};
}

void CompleteState::Awake() {
    Check::Wired("CompleteState", "content/ResultScreens.cpp",
                 {{"title", title},
                  {"factor", factor},
                  {"money", money},
                  {"next", next},
                  {"doubleButton", doubleButton},
                  {"doubleMoney", doubleMoney},
                  {"doubleText", doubleText},
                  {"doubleAd", doubleAd},
                  {"adBonus", adBonus},
                  {"bonuses[0]", bonuses[0]},
                  {"bonuses[1]", bonuses[1]},
                  {"bonuses[2]", bonuses[2]},
                  {"bonuses[3]", bonuses[3]},
                  {"bonuses[4]", bonuses[4]}});
    Hide();
}

void CompleteState::ShowAmount(Label* label, int64_t amount) {
    // Payments stop at the top of the 32-bit range, so a promise must too.
    label->text = Text::N0(Data::Clamp32(amount), Config::data().culture);
}

void CompleteState::Show() {
    reward_ = 0;
    paying_ = false;
    usedFree_ = false;
    ticket_.Close();
    gameObject()->SetActive(true);
    Player* player = Game::activePlayer();
    int score = player ? player->score : 0;
    int factorCount = player ? player->factor : 0;
    int64_t playerReward = player ? player->reward() : 0;
    bool free = FreeMultiplier();

    Motion::SetScale(title->transform(), 0.0f);
    money->gameObject()->SetActive(true);
    Motion::SetScale(money->transform(), 0.0f);
    ShowAmount(money, score);
    doubleMoney->gameObject()->SetActive(true);
    ShowAmount(doubleMoney, playerReward * 2);
    doubleButton->gameObject()->SetActive(true);
    doubleButton->setLocalScale(Vector3::zero());
    adBonus->gameObject()->SetActive(true);
    Motion::SetScale(adBonus->transform(), 0.0f);
    adBonus->setValue(0.0f);
    shownFactor_ = factorCount;
    Motion::SetScale(factor->transform(), 0.0f);
    factor->text = Text::Format("X{0}", factorCount);
    Motion::SetScale(next->transform(), 0.0f);
    doubleAd->gameObject()->SetActive(!free);
    doubleText->gameObject()->SetActive(free);
    setEnabled(false);

    showing_.Kill();
    Sequence s = Sequence::Create(this);
    showing_ = s;
    s.Append(Tween::Scale(title->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack));
    s.AppendCallback([] {
        Player* p = Game::activePlayer();
        Effect* fx = Effect::active();
        if (!p || !fx) return;
        Transform* t = p->transform();
        fx->Confetti(t->position() - Vector3::up() + t->forward());
    });
    s.Append(Tween::Scale(money->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack));
    s.Append(Tween::Scale(factor->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack));

    // The count is spread over one second whatever the factor.
    const float start = 1.0f;
    const float dt = factorCount > 0 ? 1.0f / static_cast<float>(factorCount) : 1.0f;
    for (int i = 0; i < factorCount; ++i)
        s.InsertCallback(start + dt * static_cast<float>(i),
                         [this, score, dt] { Count(score, dt); });
    s.AppendCallback([this] {
        moneyPunch_.Kill();
        factorPunch_.Kill();
    });
    s.Append(Tween::Scale(money->transform(), 1.5f, 0.25f).SetEase(Ease::OutBack));
    s.Join(Tween::Scale(factor->transform(), 0.0f, 0.25f));
    Game* game = Game::active();
    if (game && game->creative) return;

    s.Join(Tween::Scale(adBonus->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack));
    s.Join(Tween::Scale(doubleButton, 1.0f, 0.25f).SetEase(Ease::OutBack));
    s.AppendCallback([this] {
        UiTweens::SliderValue(adBonus, 1.0f, multiplierTime_)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        setEnabled(true);
    });
    s.AppendInterval(1.0f);
    // While the multiplier is free the only way on is the multiplier button.
    if (!free) s.Append(Tween::Scale(next->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack));
}

void CompleteState::Count(int score, float dt) {
    reward_ = Data::Clamp32(int64_t(reward_) + score);
    ShowAmount(money, reward_);
    moneyPunch_ = Tween::PunchScale(money->transform(), Vector3::one() * 0.05f, dt, 1, 1.0f);
    --shownFactor_;
    factor->text = Text::Format("X{0}", shownFactor_);
    factorPunch_ = Tween::PunchScale(factor->transform(), Vector3::one() * -0.05f, dt, 1, 1.0f);
    Effect::Sound(&Effect::Money);
}

void CompleteState::Update() {
    if (adBonus->enabled())
        ShowAmount(doubleMoney, int64_t(reward_) * MultiplierShown(adBonus->value()));
    // Taken at the press, not the release, so the pointer stops where the finger came down.
    EventSystem* events = EventSystem::current();
    if (events && PrimaryPressBegan() &&
        events->currentSelectedGameObject() == doubleButton->gameObject())
        Double();
}

void CompleteState::Double() {
    if (!enabled()) return;
    setEnabled(false);
    Effect::Sound(&Effect::Click);
    Tween::Kill(adBonus);

    Pick pick = MultiplierPicked(adBonus->value());
    bonus_ = pick.multiplier;
    ShowAmount(doubleMoney, int64_t(reward_) * bonus_);
    Analytics::Event("Player", "Multiplier", static_cast<float>(bonus_));

    auto picked = [this] {
        if (FreeMultiplier()) {
            // Used up by the payment itself: a quit before it keeps the free multiplier.
            usedFree_ = true;
            Doubled();
            return;
        }
        // An advertisement that ends without its reward leaves the screen usable again, with
        // the pointer where it stopped.
        ticket_.Show(
            "Double", [this] { Doubled(); }, [this] { setEnabled(true); });
    };
    Image* zone = bonuses[static_cast<size_t>(pick.zone)];
    Tween::PunchScale(zone->transform(), Vector3::one() * 0.5f, 0.5f, 1, 1.0f)
        .OnComplete(std::move(picked));
}

void CompleteState::Doubled() {
    Effect::Sound(&Effect::Money);
    reward_ = Data::Clamp32(int64_t(reward_) * bonus_);
    ShowAmount(money, reward_);
    Tween::PunchScale(money->transform(), Vector3::one() * 0.5f, 0.5f, 1, 1.0f).OnComplete([this] {
        Completing();
    });
}

void CompleteState::Next() {
    if (!enabled() || paying_) return;
    setEnabled(false);
    Tween::Kill(adBonus);
    Effect::Sound(&Effect::Click);
    Completing();
}

void CompleteState::Completing() {
    // Paid once: nothing that is pressed or answered later starts a second payment.
    if (paying_) return;
    paying_ = true;
    setEnabled(false);
    ticket_.Close();
    // The decline button's late scale-in goes too: nothing of the offer comes back.
    showing_.Kill();
    Sequence s = Sequence::Create(this);
    s.AppendInterval(0.5f);
    s.AppendCallback([this] {
        // The pending level money goes in the same step that pays, so a restart from a later
        // screen credits nothing more.
        Data::setLevelMoney(0);
        if (usedFree_) Data::SetBool("FreeMultiplier", false);
        Game* game = Game::active();
        if (game)
            game->info->AddMoney("Complete", reward_, money, 0.5f);
        else
            Data::setMoney(int64_t(Data::money()) + reward_);
    });
    // The flight to the counter takes 0.5 s; the buttons go meanwhile.
    s.Insert(0.5f, Tween::Scale(title->transform(), 0.0f, 0.25f));
    s.Insert(0.5f, Tween::Scale(next->transform(), 0.0f, 0.25f));
    s.Insert(0.5f, Tween::Scale(doubleButton, 0.0f, 0.25f));
    // The multiplier's bar has done its work once its amount flies off.
    s.Insert(0.5f, Tween::Scale(adBonus->transform(), 0.0f, 0.25f));
    s.InsertCallback(1.25f, [this] {
        Hide();
        if (Game* game = Game::active()) game->AfterComplete();
    });
}

void CompleteState::Hide() {
    ticket_.Close();
    showing_.Kill();
    gameObject()->SetActive(false);
}
