/*
 * Draws the platform services' cards and notices and decides, event by event, whether a pointer
 * press belongs to them or to the game. LayoutFor turns the window size into button rectangles,
 * and both Draw and HandlePointer use it, so what is shown and what can be pressed agree. Whether
 * a card is up is not stored here: it is asked of the services' current instances each time. What
 * is kept is the last pointer position, the presses that began on a card and whether the game is
 * owed a release. HandOver passes the kept presses on once nothing blocks.
 */
#include "platform/backend/gl/ServiceOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/AdService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/ReviewService.h"

namespace {
using T2 = UiPainter::Transform2D;
const T2 kScreen{};

bool Inside(Vector2 p, Vector2 min, Vector2 max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}
UiTextStyle Style(float size, Color color, bool bold = false) {
    UiTextStyle s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    return s;
}
// Rounds up, so 2.1 shows as "3" and "1" stays until the time is really over; a negative rest
// shows as "0".
std::string Seconds(float s) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s))));
}
// A service that does not exist (null current) counts as having nothing up; DialogUp follows the
// same rule.
bool CardUp() {
    AdService* ads = AdService::current();
    return ads && ads->card().visible;
}
bool DialogUp() {
    ConsentService* consent = ConsentService::current();
    return consent && consent->dialogOpen();
}
}  // namespace

// The smaller ratio makes the 1080 x 1920 reference fit whole: a 2160 x 1920 window has unit
// min(2, 1) = 1. y grows upwards, so in the reference window the close button, 30 to 150 units
// below the top edge, lies at y 1770 to 1890.
ServiceOverlay::Layout ServiceOverlay::LayoutFor(int width, int height) {
    Layout l;
    l.size = {float(width), float(height)};
    l.unit = std::min(width / 1080.0f, height / 1920.0f);
    float u = l.unit;
    Vector2 c = l.size * 0.5f;
    l.closeMin = {l.size.x - 150 * u, l.size.y - 150 * u};
    l.closeMax = {l.size.x - 30 * u, l.size.y - 30 * u};
    l.learnMin = {c.x - 300 * u, c.y - 680 * u};
    l.learnMax = {c.x + 300 * u, c.y - 540 * u};
    // Above the middle, clear of the character standing in the menu's lower half.
    Vector2 d = l.dialog = {c.x, c.y + 330 * u};
    // The two buttons leave 40 units between them and must stay inside the panel that Draw spans
    // around the same centre, 460 units to each side and 360 up and down.
    l.acceptMin = {d.x + 20 * u, d.y - 300 * u};
    l.acceptMax = {d.x + 400 * u, d.y - 170 * u};
    l.declineMin = {d.x - 400 * u, d.y - 300 * u};
    l.declineMax = {d.x - 20 * u, d.y - 170 * u};
    return l;
}

// Only these two take the pointer; the banner and the review notice let presses through to the
// game.
bool ServiceOverlay::blocking() const { return CardUp() || DialogUp(); }

// Touches are told apart by id, while the mouse matches whatever id its event carries, so it has
// at most one entry. The pointer leads into underCard_ and is good only until that vector next
// grows or shrinks.
ServiceOverlay::Held* ServiceOverlay::HeldBy(bool touch, int id) {
    for (Held& h : underCard_)
        if (h.touch == touch && (!touch || h.id == id)) return &h;
    return nullptr;
}

// While anything still blocks, the presses stay held, so a second card following the first keeps
// them. Each is replayed where its pointer was last seen, not where it first came down.
void ServiceOverlay::HandOver(std::vector<InputEvent>& events) {
    if (underCard_.empty() || blocking()) return;
    for (const Held& h : underCard_) {
        if (h.touch) {
            events.push_back(InputEvent::TouchBegin(h.id, h.at));
        } else {
            // The move comes first, so the game has the pointer in place before the button goes
            // down. MouseDown is given only the button, hence the position set by hand.
            events.push_back(InputEvent::MouseMove(h.at));
            InputEvent press = InputEvent::MouseDown(0);
            press.position = h.at;
            events.push_back(press);
        }
    }
    underCard_.clear();
    // The game now has these presses, so if another card comes up before they are lifted,
    // HandlePointer still lets the release through.
    gameHeld_ = true;
}

// Follows held presses first, then records new ones, then routes releases; the order matters
// because each step may return. Buttons act on release, not on press.
bool ServiceOverlay::HandlePointer(const InputEvent& e, int width, int height) {
    using Type = InputEvent::Type;
    bool touch = e.type == Type::TouchBegin || e.type == Type::TouchMove ||
                 e.type == Type::TouchEnd || e.type == Type::TouchCancel;
    bool down = (e.type == Type::MouseDown && e.id == 0) || e.type == Type::TouchBegin;
    bool up = (e.type == Type::MouseUp && e.id == 0) || e.type == Type::TouchEnd;
    bool gone = up || e.type == Type::TouchCancel;
    // Mouse button events are left out, so a click is tested against the place of the last mouse
    // move.
    if (e.type == Type::MouseMove || e.type == Type::TouchMove || e.type == Type::TouchBegin ||
        e.type == Type::TouchEnd)
        pointer_ = e.position;
    // A press that began on a card belongs to it until it is handed over or lifted.
    if (Held* held = HeldBy(touch, e.id)) {
        if (e.type == Type::MouseMove || e.type == Type::TouchMove) held->at = e.position;
        // The index is worked out from the pointer; after the erase `held` must not be used again.
        if (gone) underCard_.erase(underCard_.begin() + (held - underCard_.data()));
        // The card has gone but the press has not been handed over yet: its touch moves and its
        // release are swallowed, as the game never saw it begin. Plain mouse moves still pass, so
        // the game can follow the cursor.
        if (!blocking()) return e.type != Type::MouseMove;
    }
    // The second lookup keeps a repeated press of the same pointer from being listed twice, which
    // would make HandOver replay it twice.
    if (down && blocking() && !HeldBy(touch, e.id)) underCard_.push_back({touch, e.id, pointer_});
    if (!blocking()) {
        if (down) gameHeld_ = true;
        if (up) gameHeld_ = false;
        return false;
    }
    // A press the game saw before the card came up still gets its release.
    if (up && gameHeld_) {
        // Returning here also keeps that release from setting off a button that came up under the
        // finger.
        gameHeld_ = false;
        return false;
    }
    if (up) {
        Layout l = LayoutFor(width, height);
        // The card is tested before the dialog, in step with Draw, which shows only the card when
        // both are up.
        if (CardUp()) {
            AdService* ads = AdService::current();
            if (Inside(pointer_, l.closeMin, l.closeMax))
                ads->CloseCard();
            else if (Inside(pointer_, l.learnMin, l.learnMax))
                ads->ClickCard();
        } else if (DialogUp()) {
            ConsentService* consent = ConsentService::current();
            if (Inside(pointer_, l.acceptMin, l.acceptMax))
                consent->AnswerDialog(true);
            else if (Inside(pointer_, l.declineMin, l.declineMax))
                consent->AnswerDialog(false);
        }
    }
    // While something blocks, every other event is taken as well, including moves and presses that
    // hit no button.
    return true;
}

// Paints from back to front: banner, review notice, then either the ad card or the consent dialog.
// Null sprites give plain rectangles, and passing `u` as the pixel scale makes rounded corners
// grow with the layout.
void ServiceOverlay::Draw(UiPainter& p, int width, int height) {
    Layout l = LayoutFor(width, height);
    float u = l.unit;
    Vector2 c = l.size * 0.5f;
    SpriteAtlas& sprites = p.sprites();
    const UiSprite* panel = sprites.Find("panel-round");
    const UiSprite* circle = sprites.Find("circle");

    AdService* ads = AdService::current();
    if (ads && ads->bannerVisible() && !ads->card().visible) {
        float h = 150 * u;
        Vector2 min{0, 0}, max{l.size.x, h};
        p.Image(kScreen, min, max, nullptr, Color::Hex(0xf4f5f8));
        p.Image(kScreen, {0, h - 3 * u}, {l.size.x, h}, nullptr, Color::Hex(0xc9ccd6));
        p.Text(kScreen, {20 * u, 0}, {l.size.x - 20 * u, h}, "Test banner",
               Style(44 * u, Color::Hex(0x4a4f60), true));
        p.Text(kScreen, {l.size.x - 120 * u, h - 44 * u}, {l.size.x - 8 * u, h - 6 * u}, "AD",
               Style(26 * u, Color::Hex(0x8a8fa0), true));
    }

    if (ReviewService* review = ReviewService::current()) {
        ReviewNotice n = review->notice();
        if (n.visible && !n.text.empty()) {
            // Opaque until the last 0.3 seconds, then fading out: with 0.15 s left the alpha is
            // 0.5. Panel and text share it so they vanish together.
            float a = std::clamp(n.secondsLeft / 0.3f, 0.0f, 1.0f);
            Vector2 min{c.x - 430 * u, 260 * u}, max{c.x + 430 * u, 400 * u};
            p.Image(kScreen, min, max, sprites.Find("pill"), Color(0.1f, 0.11f, 0.16f, 0.9f * a),
                    {}, u);
            p.Text(kScreen, {min.x + 40 * u, min.y}, {max.x - 40 * u, max.y}, n.text,
                   Style(40 * u, Color(1, 1, 1, a)));
        }
    }

    if (ads && ads->card().visible) {
        AdCard card = ads->card();
        p.Image(kScreen, {0, 0}, l.size, nullptr, Color::Hex(0x12141c));
        bool rewarded = card.kind == AdKind::Rewarded;
        p.Text(kScreen, {40 * u, l.size.y - 130 * u}, {l.size.x * 0.6f, l.size.y - 40 * u},
               rewarded ? "Test ad · rewarded" : "Test ad · interstitial", [&] {
                   UiTextStyle s = Style(36 * u, Color::Hex(0x9aa3c0));
                   s.align = UiAlign::Left;
                   return s;
               }());
        Vector2 pmin{c.x - 440 * u, c.y - 380 * u}, pmax{c.x + 440 * u, c.y + 520 * u};
        p.Image(kScreen, pmin, pmax, panel, Color::Hex(0x2b3354), {}, u);
        p.Image(kScreen, {c.x - 150 * u, c.y + 110 * u}, {c.x + 150 * u, c.y + 410 * u}, circle,
                Color::Hex(0x4f7cff));
        p.Image(kScreen, {c.x - 80 * u, c.y + 180 * u}, {c.x + 100 * u, c.y + 340 * u},
                sprites.Find("play"), Color::white());
        p.Text(kScreen, {pmin.x, c.y - 60 * u}, {pmax.x, c.y + 90 * u}, "TEST AD",
               Style(110 * u, Color::white(), true));
        // The placement is the headline, with the ad unit id standing in when it is empty; the
        // smaller line below is then skipped so the id is not printed twice.
        std::string name = card.placement.empty() ? card.adUnitId : card.placement;
        p.Text(kScreen, {pmin.x + 40 * u, c.y - 190 * u}, {pmax.x - 40 * u, c.y - 60 * u}, name,
               Style(56 * u, Color::Hex(0xffd45c), true));
        if (!card.adUnitId.empty() && card.adUnitId != name)
            p.Text(kScreen, {pmin.x + 40 * u, c.y - 290 * u}, {pmax.x - 40 * u, c.y - 200 * u},
                   card.adUnitId, Style(34 * u, Color::Hex(0x9aa3c0)));
        // Stays empty for an interstitial whose time is up, and Text draws nothing for an empty
        // string.
        std::string status;
        if (rewarded)
            status = card.secondsLeft > 0 ? "Reward in " + Seconds(card.secondsLeft) + " s"
                                          : "Reward granted";
        else if (card.secondsLeft > 0)
            status = "Close in " + Seconds(card.secondsLeft) + " s";
        p.Text(kScreen, {0, c.y - 500 * u}, {l.size.x, c.y - 410 * u}, status,
               Style(48 * u, Color::white()));
        p.Image(kScreen, l.learnMin, l.learnMax, sprites.Find("pill"), Color::Hex(0x35c46a), {}, u);
        p.Text(kScreen, l.learnMin, l.learnMax, "Learn more", Style(50 * u, Color::white(), true));
        // The close button, or a ring counting down to it.
        Vector2 cc = (l.closeMin + l.closeMax) * 0.5f;
        float r = 48 * u;
        if (card.canClose) {
            p.Image(kScreen, cc - Vector2{r, r}, cc + Vector2{r, r}, circle, Color(1, 1, 1, 0.9f));
            p.Image(kScreen, cc - Vector2{r, r} * 0.5f, cc + Vector2{r, r} * 0.5f,
                    sprites.Find("cross"), Color::Hex(0x12141c));
        } else {
            UiFill ring;
            ring.method = UiFillMethod::Radial;
            // The ring empties over the last five seconds: 2.5 s left gives half a ring, and any
            // longer wait shows it full. The faint full ring drawn first marks the track.
            ring.amount = std::clamp(card.secondsLeft / 5.0f, 0.0f, 1.0f);
            p.Image(kScreen, cc - Vector2{r, r}, cc + Vector2{r, r}, sprites.Find("ring"),
                    Color(1, 1, 1, 0.25f));
            p.Image(kScreen, cc - Vector2{r, r}, cc + Vector2{r, r}, sprites.Find("ring"),
                    Color::white(), ring);
            p.Text(kScreen, cc - Vector2{r, r}, cc + Vector2{r, r}, Seconds(card.secondsLeft),
                   Style(40 * u, Color::white(), true));
        }
        // The card covers the whole screen, so a dialog open at the same time is not drawn until
        // the card has gone.
        return;
    }

    ConsentService* consent = ConsentService::current();
    if (consent && consent->dialogOpen()) {
        // A translucent sheet over the whole window dims the game, which stays visible behind the
        // panel.
        p.Image(kScreen, {0, 0}, l.size, nullptr, Color(0.03f, 0.04f, 0.08f, 0.65f));
        Vector2 d = l.dialog;
        Vector2 pmin{d.x - 460 * u, d.y - 360 * u}, pmax{d.x + 460 * u, d.y + 360 * u};
        p.Image(kScreen, pmin, pmax, panel, Color::white(), {}, u);
        p.Text(kScreen, {pmin.x + 50 * u, d.y + 170 * u}, {pmax.x - 50 * u, pmax.y - 40 * u},
               "Your privacy", Style(66 * u, Color::Hex(0x1d2233), true));
        p.Text(kScreen, {pmin.x + 60 * u, d.y - 150 * u}, {pmax.x - 60 * u, d.y + 170 * u},
               "We and our partners use data on this device to show you ads and to improve the "
               "game. You can change your choice in the settings.",
               Style(40 * u, Color::Hex(0x4a5068)));
        p.Image(kScreen, l.declineMin, l.declineMax, sprites.Find("pill"), Color::Hex(0xdfe2ea), {},
                u);
        p.Text(kScreen, l.declineMin, l.declineMax, "Decline",
               Style(46 * u, Color::Hex(0x4a5068), true));
        p.Image(kScreen, l.acceptMin, l.acceptMax, sprites.Find("pill"), Color::Hex(0x35c46a), {},
                u);
        p.Text(kScreen, l.acceptMin, l.acceptMax, "Accept", Style(46 * u, Color::white(), true));
    }
}
