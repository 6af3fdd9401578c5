#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

class Button;
class GameObject;
class Image;
class Label;
class Transform;

// The top bar over every screen: level caption, money counter, mystery indicator, settings and
// the two shop buttons. Every payout and purchase goes through AddMoney and RemoveMoney, which
// change the stored balance at once and fly a money label between the counter and whatever
// earned or spent it; the counter catches up when an earning lands.
class Info : public Behaviour {
public:
    SABRE_COMPONENT(Info, Behaviour);
    Label* level = nullptr;
    Label* money = nullptr;  // also the template of the spending labels
    Transform* settings = nullptr;
    Transform* mystery = nullptr;
    Image* mysteryProgress = nullptr;
    Button* swordShop = nullptr;
    Button* characterShop = nullptr;

    // Which parts show in the current state; creative mode hides them all.
    void UpdateState();
    void UpdateLevel();
    void UpdateMoney();
    void UpdateMystery(float value);

    // Instant earning: no flight and no analytics.
    void AddMoney(int amount);
    // The counter catches up with an earning stored already, with the sound and the bump.
    void ShowMoney();
    // Stores the amount now and flies `label` to the counter over `duration`; the counter shows
    // the new balance when it lands. Returns the move.
    Tween AddMoney(const std::string& item, int amount, Label* label, float duration);
    // Takes the amount now and flies a "$amount" copy of the counter to `target` in 0.5 s;
    // `onComplete` (may be empty) runs when it lands. Callers check the balance first.
    Tween RemoveMoney(const std::string& item, int amount, Label* target,
                      std::function<void()> onComplete);
    // Refuses with feedback when the balance is below the amount.
    bool HasMoney(int amount);

    void SettingShow();
    void SwordShop();
    void CharacterShop();

protected:
    void Awake() override;

private:
    // An earning in flight: the label that flies and where it started.
    struct Earning {
        Handle<Label> label;
        Vector3 start;
    };
    // A spending in flight: the copy it made, where it goes and what runs on landing.
    struct Spending {
        Handle<GameObject> copy;
        Handle<Label> target;
        std::function<void()> onComplete;
    };

    void Bump();
    void Earned(int id);
    void Spent(int id);

    std::map<int, Earning> earnings_;
    std::map<int, Spending> spendings_;
    int nextFlight_ = 0;
};
