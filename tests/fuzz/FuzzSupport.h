#pragma once
// Shared by the libFuzzer programs and the regression test that replays their finds: both call
// the same entry functions, so a crash found while fuzzing fails the normal test suite too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "GameFixture.h"
#include "platform/log/Log.h"

namespace Fuzz {

// What a broken property does: the fuzzer aborts (so libFuzzer keeps the input), the test
// records a failure and goes on.
using FailureHandler = std::function<void(const std::string& what)>;
inline FailureHandler& Failure() {
    static FailureHandler handler = [](const std::string& what) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
        std::abort();
    };
    return handler;
}

inline void Check(bool holds, const std::string& what) {
    if (!holds) Failure()(what);
}

// Takes pieces off the front of an input: a few control bytes, then the rest as text.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // 0 once the input is used up.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Rest() {
        std::string rest(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return rest;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The real game scene, headless, for targets whose parsers feed scene objects (spawned stages,
// levels, road pieces, palettes). A fuzzer keeps one for the whole run; a test makes its own,
// which then takes the place of the shared one while it lives.
class World {
public:
    World() : game_(std::make_unique<GameFixture>()) {
        game_->Step();
        previous_ = current_;
        current_ = this;
    }
    ~World() { current_ = previous_; }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get() {
        if (!current_) {
            // Never destroyed: the fuzzer exits without unwinding its scene.
            static World* shared = new World();
            (void)shared;
        }
        return *current_;
    }
    GameFixture& game() { return *game_; }
    // Frees what DestroyImmediate left for the end of the frame and lets the scene drop the
    // behaviours that died before their first frame: targets run no frames, and without this
    // every later destruction searches the lists of all the inputs so far.
    void Sweep() {
        game_->app.scene().RunDestruction();
        game_->app.scene().RunStarts();
    }

private:
    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
    std::unique_ptr<GameFixture> game_;
};

// The game the whole-game targets play: one for the fuzzer's run, reset for each input
// (GameFixture::Reset), since building a scene anew took most of an input's time. Playing an
// input on it gives what a new fixture would. A test drops it when done, or to start anew.
class SharedGame {
public:
    static GameFixture& Start(const GameFixture::Options& options = {}) {
        if (game_)
            game_->Reset(options);
        else
            game_ = new GameFixture(options);  // never destroyed in a fuzzer, which exits as is
        if (Started()) Started()(*game_);
        return *game_;
    }
    // The game the last input played on; null before the first.
    static GameFixture* current() { return game_; }
    static void Drop() {
        delete game_;
        game_ = nullptr;
    }
    // Called with the game once each start has made it, before the input plays on it.
    static std::function<void(GameFixture&)>& Started() {
        static std::function<void(GameFixture&)> started;
        return started;
    }

private:
    static inline GameFixture* game_ = nullptr;
};

// Parsers log every fault they find; thousands of lines a second would drown the fuzzer.
inline void Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetSink([](LogLevel, const std::string&) {});
}

}  // namespace Fuzz
