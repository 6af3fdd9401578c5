/*
 * Drives the scene's Effect through its public calls and checks what each one sets off: particles
 * emitted, systems started, sounds played and haptic pulses sent. EffectFixture builds a game,
 * steps it once and takes the active Effect; Measure then reads the running counters before and
 * after a call and returns the differences. Effect holds back repeated sounds and pulses by the
 * global Time::time, so tests set that clock directly or step the game between calls. Data, Time
 * and Haptics are static state too, which is why sound and vibration are switched after the
 * fixture is built.
 */
#include "services/Effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "GameFixture.h"
#include "content/EffectSounds.h"
#include "core/Data.h"
#include "level/Level.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/haptics/Haptics.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/time/Time.h"

namespace {
// The real scene's Effect, with the clock past its start so that nothing is held back yet.
struct EffectFixture {
    GameFixture game;
    // Borrowed from Effect::active() and not deleted here. The wiring test asserts that it is not
    // null.
    Effect* effect = nullptr;

    EffectFixture() {
        game.Step();
        effect = Effect::active();
        // These counts are static and outlive a fixture, so pulses from an earlier test or from
        // the first step are dropped here.
        Haptics::ResetCounts();
    }

    // The keys are the names used in the expected tables. A system missing from this map is not
    // measured, so particles it emitted by mistake would go unnoticed.
    std::map<std::string, ParticleSystem*> systems() const {
        return {{"cut", effect->cut},
                {"carve", effect->carve},
                {"hitFactor", effect->hitFactor},
                {"blood", effect->blood},
                {"confetti", effect->confetti},
                {"powerUp", effect->powerUp},
                {"factorUp", effect->factorUp},
                {"ore", effect->ore}};
    }
    // Keys name the role of a source, not its clip. There are thirteen entries, the number of
    // distinct clips the wiring test expects, so a sound added here changes that number too.
    std::map<std::string, AudioSource*> sounds() const {
        return {{"click", effect->clickSound},
                {"money", effect->moneySound},
                {"noMoney", effect->noMoneySound},
                {"cut", effect->cutSound},
                {"chop", effect->chopSound},
                {"smash", effect->smashSound},
                {"pickup", effect->pickupSound},
                {"lastHit", effect->lastHitSound},
                {"fail", effect->failSound},
                {"slash", effect->slashSound},
                {"confetti", effect->confettiSound},
                {"carve", effect->carveSound},
                {"up", effect->upSound}};
    }

    // What one call did: particles emitted and plays started per system, plays per sound.
    struct Outcome {
        // Snapshot fills these maps with running totals under every name; Measure returns
        // differences and leaves out names that did not change.
        std::map<std::string, long long> emitted;
        std::map<std::string, int> started;
        std::map<std::string, int> played;
        int light = 0, medium = 0;
    };
    // Because unchanged names are dropped, comparing a whole map also catches a stray particle or
    // sound. If cut goes from 30 to 60 and the rest stand still, emitted holds cut with 30 and
    // nothing else. No frame is stepped here, so only what happens inside the call itself counts.
    Outcome Measure(const std::function<void()>& call) {
        auto before = Snapshot();
        call();
        auto after = Snapshot();
        Outcome out;
        for (auto& [name, n] : after.emitted)
            if (n != before.emitted[name]) out.emitted[name] = n - before.emitted[name];
        for (auto& [name, n] : after.started)
            if (n != before.started[name]) out.started[name] = n - before.started[name];
        for (auto& [name, n] : after.played)
            if (n != before.played[name]) out.played[name] = n - before.played[name];
        out.light = after.light - before.light;
        out.medium = after.medium - before.medium;
        return out;
    }

private:
    // Reads through every pointer without a null check, so all systems and sounds must be wired
    // before Measure is used.
    Outcome Snapshot() const {
        Outcome s;
        for (auto& [name, system] : systems()) {
            s.emitted[name] = system->emittedCount();
            s.started[name] = system->playCount();
        }
        for (auto& [name, source] : sounds()) s.played[name] = source->playCount();
        s.light = Haptics::count(HapticType::LightImpact);
        s.medium = Haptics::count(HapticType::MediumImpact);
        return s;
    }
};

using Counts = std::map<std::string, long long>;
using Plays = std::map<std::string, int>;
}  // namespace

TEST(EffectTest, SceneWiresEverySystemAndSoundWithAClip) {
    EffectFixture f;
    ASSERT_NE(f.effect, nullptr);
    for (auto& [name, system] : f.systems()) EXPECT_NE(system, nullptr) << name;
    // Collects names to show that no two sources share a clip: one shared clip would leave 12
    // names for 13 sources.
    std::set<std::string> clips;
    for (auto& [name, source] : f.sounds()) {
        ASSERT_NE(source, nullptr) << name;
        ASSERT_TRUE(source->clip) << name;
        // Clips are not synthesised with the scene, so the samples are made here before the length
        // is read.
        source->clip->Make();
        EXPECT_GT(source->clip->length(), 0.02f) << name;
        EXPECT_LT(source->clip->length(), 1.0f) << name;  // effects stay short
        clips.insert(source->clip->name);
    }
    EXPECT_EQ(clips.size(), 13u);
}

// Nothing is synthesised while the scene is built; once an output exists, the frames make one
// clip each until all are made, and each comes out as its recipe renders.
TEST(EffectTest, FramesMakeEveryClipOnceSoundCanPlay) {
    HeadlessAudio output;
    EffectFixture f;
    // Set after the fixture's own step, so the frames stepped below are the ones that run with
    // this output.
    AudioOutput::setCurrent(&output);
    // At one clip a frame, Count frames are enough; this leaves one to spare.
    f.game.Step(static_cast<int>(EffectSound::Count) + 1);
    // The output is a local object, so the global pointer must be cleared before the test returns
    // or it would dangle.
    AudioOutput::setCurrent(nullptr);
    EXPECT_FALSE(MakeNextEffectClip());
    for (int i = 0; i < static_cast<int>(EffectSound::Count); ++i) {
        auto sound = static_cast<EffectSound>(i);
        const AudioClip& clip = *EffectClip(sound);
        // Renders the recipe afresh and compares the samples exactly, so synthesis has to give
        // identical results on each run.
        AudioClipRef expected = Synth::Render(EffectSoundRecipe(sound));
        EXPECT_TRUE(clip.made()) << clip.name;
        EXPECT_EQ(clip.name, expected->name);
        EXPECT_EQ(clip.sampleRate, expected->sampleRate) << clip.name;
        EXPECT_EQ(clip.samples, expected->samples) << clip.name;
    }
}

// Every operation with the clock well past every limit, once with sound on and once off:
// the particles and pulses are the same, the sound only comes with sound on.
TEST(EffectTest, EachOperationGivesItsPulseParticlesAndSound) {
    struct Case {
        const char* name;
        std::function<void(Effect&)> call;
        int light, medium;
        Counts emitted;
        // Systems that are started rather than fed a number of particles. Their rows expect
        // nothing in emitted, since no particle appears within the call.
        Plays started;
        const char* sound;  // nullptr: none
    };
    const Vector3 p{1, 2, 3};
    // Several rows share a sound: Cut, Blood and the positive multiplier all play cut. The flag of
    // CutMultiplier changes the sound alone, not the 200 particles or the pulse.
    const Case cases[] = {
        {"Click", [](Effect& e) { e.Click(); }, 1, 0, {}, {}, "click"},
        {"Money", [](Effect& e) { e.Money(); }, 1, 0, {}, {}, "money"},
        {"Denied", [](Effect& e) { e.Denied(); }, 1, 0, {}, {}, "noMoney"},
        {"Cut", [p](Effect& e) { e.Cut(p); }, 1, 0, {{"cut", 30}}, {}, "cut"},
        {"CutMultiplier+",
         [p](Effect& e) { e.CutMultiplier(p, true); },
         1,
         0,
         {{"cut", 200}},
         {},
         "cut"},
        {"CutMultiplier-",
         [p](Effect& e) { e.CutMultiplier(p, false); },
         1,
         0,
         {{"cut", 200}},
         {},
         "smash"},
        {"Carve",
         [p](Effect& e) { e.Carve(p, Vector3::right()); },
         1,
         0,
         {{"carve", 1}, {"cut", 15}},
         {},
         "carve"},
        {"SwordGrow", [](Effect& e) { e.SwordGrow(); }, 1, 0, {}, {}, "pickup"},
        {"Shield", [p](Effect& e) { e.Shield(p); }, 0, 1, {{"cut", 50}}, {}, "smash"},
        {"HitFactor",
         [p](Effect& e) { e.HitFactor(p, Quaternion::identity(), false); },
         1,
         0,
         {{"hitFactor", 50}},
         {},
         "chop"},
        {"HitFactorLast",
         [p](Effect& e) { e.HitFactor(p, Quaternion::identity(), true); },
         1,
         0,
         {{"hitFactor", 50}},
         {},
         "lastHit"},
        {"Fail", [p](Effect& e) { e.Fail(p); }, 0, 1, {{"blood", 60}}, {}, "fail"},
        {"Blood", [p](Effect& e) { e.Blood(p); }, 1, 0, {{"blood", 10}}, {}, "cut"},
        {"Confetti", [p](Effect& e) { e.Confetti(p); }, 1, 0, {}, {{"confetti", 1}}, "confetti"},
        {"Slash", [](Effect& e) { e.Slash(20); }, 0, 0, {}, {}, "slash"},
        {"PowerUp", [p](Effect& e) { e.PowerUp(p); }, 0, 0, {}, {{"powerUp", 1}}, "up"},
        {"FactorUp", [p](Effect& e) { e.FactorUp(p); }, 0, 0, {}, {{"factorUp", 1}}, "up"},
        {"Ore", [p](Effect& e) { e.Ore(p); }, 0, 0, {{"ore", 30}}, {}, nullptr},
    };
    EffectFixture f;
    for (bool sound : {true, false}) {
        Data::setSound(sound);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sound ? " sound on" : " sound off"));
            // Keeps one row from holding back the next. Two light pulses 0.03 s apart, for
            // example, give only one.
            Time::time += 1.0f;
            auto out = f.Measure([&] { c.call(*f.effect); });
            EXPECT_EQ(out.light, c.light);
            EXPECT_EQ(out.medium, c.medium);
            EXPECT_EQ(out.emitted, c.emitted);
            EXPECT_EQ(out.started, c.started);
            Plays expected;
            // With sound off, or for a row without a sound, expected stays empty and any play at
            // all fails the comparison.
            if (sound && c.sound) expected[c.sound] = 1;
            EXPECT_EQ(out.played, expected);
        }
    }
}

TEST(EffectTest, ParticlesGoToTheEventPoint) {
    EffectFixture f;
    f.effect->Cut({4, 1, 9});
    EXPECT_EQ(f.effect->cut->transform()->position(), Vector3(4, 1, 9));
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    f.effect->HitFactor({0, 2, 5}, turn, false);
    EXPECT_EQ(f.effect->hitFactor->transform()->position(), Vector3(0, 2, 5));
    // Directions are compared within a tolerance because quaternion rotation brings rounding
    // errors; the positions above must match exactly.
    EXPECT_LT(Vector3::Distance(f.effect->hitFactor->transform()->up(), turn * Vector3::up()),
              1e-5f);
    f.effect->Carve({1, 0, 2}, Vector3::right());
    EXPECT_LT(Vector3::Distance(f.effect->carve->transform()->forward(), Vector3::right()), 1e-5f);
}

TEST(EffectTest, BonusLevelHitsEmitFewerPieces) {
    EffectFixture f;
    ASSERT_TRUE(f.game->level);
    // HitFactor takes the flag into account at the time of the call: the same hit gives 50 pieces
    // in the table above and 30 here.
    f.game->level->isBonus = true;
    auto out = f.Measure([&] { f.effect->HitFactor({}, Quaternion::identity(), false); });
    EXPECT_EQ(out.emitted, (Counts{{"hitFactor", 30}}));
}

TEST(EffectTest, TwoCutsInOneFrameEmitBothButSoundOnce) {
    EffectFixture f;
    // The clock does not move between the two calls, so the second falls within the limits of the
    // first. Its 30 particles still come, which makes 60.
    auto out = f.Measure([&] {
        f.effect->Cut({0, 0, 1});
        f.effect->Cut({0, 0, 2});
    });
    EXPECT_EQ(out.emitted, (Counts{{"cut", 60}}));
    EXPECT_EQ(out.played, (Plays{{"cut", 1}}));
    EXPECT_EQ(out.light, 1);  // the pulse is held back too
    f.game.Step(2);
    EXPECT_EQ(f.Measure([&] { f.effect->Cut({}); }).played, (Plays{{"cut", 1}}));
}

TEST(EffectTest, BloodShortlyAfterACutSharesItsSoundLimit) {
    EffectFixture f;
    float start = Time::time;
    f.effect->Cut({});
    // The sound limit lies between the two gaps tried: 0.01 s is too soon and 0.02 s is enough.
    Time::time = start + 0.01f;
    auto soon = f.Measure([&] { f.effect->Blood({}); });
    EXPECT_EQ(soon.emitted, (Counts{{"blood", 10}}));
    EXPECT_TRUE(soon.played.empty());
    // Also shows that a refused call does not restart the wait. Counted from the Blood at 0.01,
    // this one would again be only 0.01 s later and stay silent.
    Time::time = start + 0.02f;
    EXPECT_EQ(f.Measure([&] { f.effect->Blood({}); }).played, (Plays{{"cut", 1}}));
}

TEST(EffectTest, VibrationOffSendsNoPulseAndClicksStillSound) {
    struct Case {
        bool vibro;
        float gap;
        int pulses;
    };
    // The pulse limit lies between 0.03 s and 0.06 s. The click sound has a shorter one, as both
    // clicks are heard at either gap.
    const Case cases[] = {{false, 0.03f, 0}, {true, 0.03f, 1}, {true, 0.06f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibro " << c.vibro << " gap " << c.gap);
        // A new fixture for each case starts with its own Effect and pulse counts at zero.
        EffectFixture f;
        Data::setVibro(c.vibro);
        auto out = f.Measure([&] {
            f.effect->Click();
            Time::time += c.gap;
            f.effect->Click();
        });
        EXPECT_EQ(out.light, c.pulses);
        EXPECT_EQ(out.played, (Plays{{"click", 2}}));
    }
}

TEST(EffectTest, SlashPitchFollowsTheSpeedAndPlaysOnlyWhenFast) {
    struct Case {
        float speed;
        float pitch;
        int plays;
    };
    // The pitches fit 0.3 + speed / 60, kept between 0.3 and 0.8: 5.5 gives 0.3917, 60 would give
    // 1.3 and stops at 0.8, and -40 stops at 0.3. A speed of 5 is still silent while 5.5 plays,
    // and a fast negative speed makes no sound.
    const Case cases[] = {
        {3, 0.35f, 0}, {5, 0.3833333f, 0}, {5.5f, 0.3916667f, 1}, {60, 0.8f, 1}, {-40, 0.3f, 0}};
    for (bool sound : {true, false}) {
        EffectFixture f;
        Data::setSound(sound);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "speed " << c.speed << " sound " << sound);
            Time::time += 1.0f;
            auto out = f.Measure([&] { f.effect->Slash(c.speed); });
            // Checked for silent cases and with sound off as well, so the pitch must be set
            // whether or not the sound plays.
            EXPECT_NEAR(f.effect->slashSound->pitch, c.pitch, 1e-5f);
            EXPECT_EQ(out.played["slash"], sound ? c.plays : 0);
        }
    }
}

TEST(EffectTest, SwingSoundWaitsASixthOfASecond) {
    EffectFixture f;
    float start = Time::time;
    int played = 0;
    // The refused swings at 0.1 and 0.16 must not restart the wait, or 0.17 would be refused too
    // and the total would be 1.
    for (float t : {0.0f, 0.1f, 0.16f, 0.17f, 0.3f, 0.33f}) {
        Time::time = start + t;
        played += f.Measure([&] { f.effect->Slash(60); }).played["slash"];
    }
    EXPECT_EQ(played, 2);  // at 0 and at 0.17; 0.33 is still within 1/6 s of 0.17
}

TEST(EffectTest, LimitsFollowTheScaledClockNotFrames) {
    // With the game paused the clock stands still, so however many frames go by, the limit holds.
    EffectFixture f;
    f.effect->Money();
    // At scale zero the 30 frames below add nothing to Time::time, so the second Money still
    // counts as immediate.
    Time::timeScale = 0.0f;
    f.game.Step(30);
    EXPECT_TRUE(f.Measure([&] { f.effect->Money(); }).played.empty());
    // The scale is static, so this also puts it back for the tests that follow. The next five
    // frames then move the clock past the limit.
    Time::timeScale = 1.0f;
    f.game.Step(5);
    EXPECT_EQ(f.Measure([&] { f.effect->Money(); }).played, (Plays{{"money", 1}}));
}

TEST(EffectTest, StartedCelebrationsStopAfterTheirPlayingTime) {
    EffectFixture f;
    f.effect->Confetti({});
    f.effect->PowerUp({});
    f.game.Step();
    EXPECT_TRUE(f.effect->confetti->isPlaying());
    EXPECT_TRUE(f.effect->powerUp->isPlaying());
    // Nothing here stops the systems, so they must end by themselves within these two seconds.
    f.game.StepSeconds(2.0f);
    EXPECT_FALSE(f.effect->confetti->isPlaying());
    EXPECT_FALSE(f.effect->powerUp->isPlaying());
    f.effect->Confetti({});  // and a later one plays again
    f.game.Step();
    EXPECT_TRUE(f.effect->confetti->isPlaying());
}
