/*
 * Runs a GameHost against a fake backend that records what it is asked for. Each test fills in the
 * options, makes the host, may build a scene through Builder, and compares what arrived with what
 * the backend or the options supplied. Inner blocks end the host while the backend lives on, so
 * the tests can also check what is let go, silenced or saved as the host is destroyed.
 */
#include "platform/app/GameHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"

namespace {
// A key press the fake backend's input source hands over at every poll.
struct KeySource : InputSource {
    int polls = 0;
    void Poll(std::vector<InputEvent>& events) override {
        ++polls;
        events.push_back(InputEvent::KeyDown(Key::Q));
    }
};

struct SilentOutput : AudioOutput {
    void Play(const AudioClip&, float, float) override {}
    void Loop(const AudioClip*, float) override {}
};

// Every capability, with a note of what the host asked for.
struct FakeBackend : Backend {
    bool draws = true;
    bool opens = true;  // has a browser opener
    std::vector<std::string> storesOpened, addressesOpened;
    int drawn = 0, vibrations = 0;
    // Shared so that its use count tells who still holds it: a count of one is the backend alone.
    std::shared_ptr<KeySource> source = std::make_shared<KeySource>();
    SilentOutput audio;

    bool Open() override { return true; }
    int width() const override { return 320; }
    int height() const override { return 480; }
    bool PollEvents() override { return true; }
    std::shared_ptr<InputSource> OpenInput() override { return source; }
    void ObserveCards(CardObserver) override {}
    float FrameTime() override { return 1.0f / 60.0f; }
    bool Draws() const override { return draws; }
    void Draw(Scene&) override { ++drawn; }
    void Present() override {}
    std::unique_ptr<Store> OpenStore(const std::string& where) override {
        // The place is noted for the test and plays no part in the store returned.
        storesOpened.push_back(where);
        return std::make_unique<MemoryStore>();
    }
    AudioOutput* OpenAudio() override { return &audio; }
    void Vibrate(HapticType) override { ++vibrations; }
    AddressOpener Opener() override {
        // An empty function stands for no opener. The one returned otherwise holds this backend's
        // address, so the backend has to outlive the host that uses it.
        if (!opens) return {};
        return [this](const std::string& address) {
            addressesOpened.push_back(address);
            return true;
        };
    }
    std::string SystemLanguage() override { return "fr"; }
};

// Notes the saves that reach it where the test can read them after the host is gone.
struct CountingMedium : StoreMedium {
    explicit CountingMedium(int& writes) : writes_(writes) {}
    Contents Read() override { return {}; }
    bool Write(const Values&) override {
        ++writes_;
        return true;
    }
    // Refers to the test's own counter, which has to outlive the store; the medium itself is gone
    // by the time the count is read.
    int& writes_;
};

struct Built {
    std::string language;
    int width = 0, height = 0;
    Store* store = nullptr;
};

// Builds what a scene would: the input phase, which starts the input sources afresh.
auto Builder(Built& built) {
    // The type returned here decides what Build hands back, an int pointer; 7 is just a value to
    // recognise. Built is captured by reference and has to outlive the call.
    return [&built](const SceneSetup& setup) {
        Input::Install(setup.app);
        built = {setup.language, setup.screenWidth, setup.screenHeight, &setup.store};
        return std::make_unique<int>(7);
    };
}
}  // namespace

TEST(GameHostTest, BuildsTheSceneFromTheBackendAndHooksItsInputAndPictureAfterIt) {
    FakeBackend backend;
    Built built;
    {
        GameHost::Options options;
        options.saveWhere = "saves";
        GameHost host(backend, std::move(options));
        int* scene = host.Build(Builder(built));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(*scene, 7);
        EXPECT_EQ(built.language, "fr");  // none asked for: the backend's
        EXPECT_EQ(built.width, 320);
        EXPECT_EQ(built.height, 480);
        EXPECT_EQ(built.store, &host.store());
        EXPECT_EQ(backend.storesOpened, std::vector<std::string>{"saves"});

        // One step is expected to poll the source once and draw once.
        host.app().Step(1.0f / 60.0f);
        EXPECT_EQ(backend.source->polls, 1) << "the source outlives the scene's input phase";
        EXPECT_TRUE(Input::GetKeyDown(Key::Q));
        EXPECT_TRUE(Application::Drawing());
        EXPECT_EQ(backend.drawn, 1);
        EXPECT_TRUE(host.services().browser.Open("https://example.com/a"));
        EXPECT_EQ(backend.addressesOpened, std::vector<std::string>{"https://example.com/a"});
    }
    // The block above has destroyed the host, so the one owner left is the backend.
    EXPECT_EQ(backend.source.use_count(), 1) << "the input source goes with the host";
}

TEST(GameHostTest, ABackendThatDrawsNothingGetsNoPictureHookAndNoOpenerMeansNone) {
    FakeBackend backend;
    backend.draws = false;
    backend.opens = false;
    Built built;
    GameHost::Options options;
    options.language = "ru";
    GameHost host(backend, std::move(options));
    host.Build(Builder(built));
    EXPECT_EQ(built.language, "ru");
    host.app().Step(1.0f / 60.0f);
    EXPECT_FALSE(Application::Drawing()) << "the game leaves out what only shows on screen";
    EXPECT_EQ(backend.drawn, 0);
    // Captures from here on, so the line looked for comes from the Open call.
    LogCapture log;
    EXPECT_FALSE(host.services().browser.Open("https://example.com"));
    EXPECT_TRUE(log.Contains("no way to open addresses here"));
}

TEST(GameHostTest, SoundAndHapticsAreTheBackendsWhileTheHostLives) {
    FakeBackend backend;
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "sound at the start" : "sound later");
        {
            GameHost::Options options;
            options.audioAtStart = atStart;
            GameHost host(backend, std::move(options));
            EXPECT_EQ(AudioOutput::current(), atStart ? &backend.audio : nullptr);
            // When sound was on from the start, this second request has to leave the same output
            // in place.
            host.StartAudio();
            EXPECT_EQ(AudioOutput::current(), &backend.audio);
            // The backend serves both passes, so the count starts again in each.
            backend.vibrations = 0;
            Haptics::Play(HapticType::LightImpact);
            EXPECT_EQ(backend.vibrations, 1);
        }
        EXPECT_EQ(AudioOutput::current(), nullptr);
        Haptics::Play(HapticType::MediumImpact);
        EXPECT_EQ(backend.vibrations, 1) << "nothing reaches a backend after its host";
    }
}

TEST(GameHostTest, AGivenStoreIsKeptAndFlushedAsTheHostGoesOnlyOnceASceneWasBuilt) {
    FakeBackend backend;
    for (bool build : {false, true}) {
        SCOPED_TRACE(build ? "built" : "gave up before the scene");
        int flushes = 0;
        {
            GameHost::Options options;
            options.store = std::make_unique<Store>(std::make_unique<CountingMedium>(flushes));
            GameHost host(backend, std::move(options));
            // The test itself never flushes this change; a write counted below is the host's
            // doing.
            host.store().Set("Level", 3);
            Built built;
            if (build) host.Build(Builder(built));
        }
        // Without a scene the change to Level is dropped; with one it is written exactly once.
        EXPECT_EQ(flushes, build ? 1 : 0);
    }
    EXPECT_TRUE(backend.storesOpened.empty()) << "the backend's store is not opened as well";
}
