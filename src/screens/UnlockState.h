#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/tween/Sequence.h"
#include "screens/RewardOffer.h"

class Button;
class Image;
class Label;
class Product;
class Transform;

// The unlock progress after a level: the picture of one locked sword fills one step per
// completed level, `unlockLevels` steps in all. Once per sword a rewarded ad adds a step
// ("Fill"); a full picture offers the sword behind a rewarded ad ("Unlock"). A full picture,
// taken or declined, starts another sword when the screen closes. Closing hands over to the
// skin reward.
//
// The step is stored as the screen shows, so leaving the app mid-animation loses nothing. The
// behaviour's enabled flag is the input gate: Unlock and Close act only while it is on.
class UnlockState : public Behaviour {
public:
    SABRE_COMPONENT(UnlockState, Behaviour);
    Transform* panel = nullptr;
    Image* shadow = nullptr;  // the unfilled copy of the picture that flies to the shop
    Image* icon = nullptr;    // the picture, filled to the progress
    Label* percent = nullptr;
    Transform* buttons = nullptr;
    Transform* open = nullptr;
    Transform* no = nullptr;
    Label* openText = nullptr;

    // The stored progress: the position in the sword shop of the sword being earned (-1 for
    // none yet), the steps earned towards it, and whether its extra step was used.
    static int index();
    static void setIndex(int value);
    static int value();
    static void setValue(int value);
    static bool used();
    static void setUsed(bool value);
    // The sword at `index`; null when there is none.
    Product* product() const;

    void Show();
    void Unlock();
    void Close();
    void Hide();
    // The reward of the ad: a step more, or the sword.
    void Unlocked();

    // The motion now playing, for tests.
    const Sequence& playing() const { return playing_; }

protected:
    void Awake() override;
    // A screen that goes away gives back its hold on the touches, however it went.
    void OnDisable() override;

private:
    static int Steps();
    // Keeps the stored sword, or picks a locked one; false when none is left.
    bool ChooseSword();
    // After a full picture: another sword.
    void ChooseNext();
    // Progress back to 0 on another sword.
    void Restart();
    void SetPicture(Product* product);
    void UpdatePercent();
    void PrepareButtons(bool fill);
    // Grows the buttons with the step before, then the pulse, the input and the decline.
    void AppendOffer();
    void FlyToShop();

    Sequence playing_;
    RewardOffer offer_{*this, "UnlockState", open};
};
