#pragma once
// Everything a program needs from the machine it runs on, as one list. Each of headless/, glfw/
// and web/ implements all of it, with an empty body where the machine has nothing to offer; a
// new backend implements this header and nothing else. GameHost (platform/app) plugs a backend
// into the game the same way for every program.
#include <functional>
#include <memory>
#include <string>

#include "platform/haptics/Haptics.h"

class AudioOutput;
class InputSource;
class Scene;
class Store;

struct Backend {
    virtual ~Backend() = default;

    // Window and GL: opens the surface and its context and starts the renderer; false (with a
    // log line) when the program cannot show the game.
    virtual bool Open() = 0;

    // Framebuffer size: the pixels drawn into, which are the game's screen size.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Input: takes the machine's events (and the framebuffer size); false when the program
    // should quit.
    virtual bool PollEvents() = 0;
    // The source of the touches, mouse and keys, made once, after the scene; null when input
    // comes only from the injector (Input::injector()), which the input phase polls by itself.
    virtual std::shared_ptr<InputSource> OpenInput() = 0;
    // A press on a service card on screen (an ad, the consent dialog) goes to the card, not the
    // game. The observer, when set, runs each such decision (the session recorder notes what a
    // card did) and returns its result.
    using CardObserver = std::function<bool(const std::function<bool()>& decide)>;
    virtual void ObserveCards(CardObserver observer) = 0;

    // Clock: real seconds since the previous call.
    virtual float FrameTime() = 0;

    // Present: whether anything is drawn at all (when not, the game leaves out what only shows
    // on screen); draws the scene, in the frame's render phase; shows the finished frame.
    virtual bool Draws() const = 0;
    virtual void Draw(Scene& scene) = 0;
    virtual void Present() = 0;

    // Store: the progress store at `where` (a folder, a storage item; empty: the usual place).
    virtual std::unique_ptr<Store> OpenStore(const std::string& where) = 0;

    // Audio: the sound output, opened on the first call; null when there is none.
    virtual AudioOutput* OpenAudio() = 0;

    // Haptics: one impact pulse.
    virtual void Vibrate(HapticType type) = 0;

    // Open-address: hands a checked https address to the system's browser; empty when this
    // machine has none (the services then log that addresses cannot be opened here).
    using AddressOpener = std::function<bool(const std::string& address)>;
    virtual AddressOpener Opener() = 0;

    // Language: "en", "ru", ... as the system or the browser says.
    virtual std::string SystemLanguage() = 0;
};
