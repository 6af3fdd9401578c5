/*
 * Runs the game without a window for one set of options, or hands over to the replay or sweep code
 * when those are asked for. Input script, trace file, bot and save folder are prepared first, so a
 * bad path ends the run before the game is built. Then the store is given its values, the scene is
 * built on it, and the frame loop passes script or bot input to the game and steps it. At the end
 * the store is flushed, the bot's files are written, and the dumps and the final state line are
 * printed.
 */
#include "Sim.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "BotRun.h"
#include "Replay.h"
#include "SimOptions.h"
#include "Sweep.h"
#include "TemporaryFolder.h"
#include "content/GameScene.h"
#include "core/Data.h"
#include "core/Game.h"
#include "platform/app/GameHost.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/file_store/StoreFileSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/input/InputScript.h"
#include "platform/json/Json.h"
#include "platform/store/Store.h"
#include "platform/text/TextUtil.h"
#include "platform/time/Time.h"
#include "platform/ui/UiDump.h"
#include "tools/sim/ExitSummary.h"
#include "tools/sim/LevelDump.h"
#include "tools/sim/RunnerTrace.h"
#include "tools/sim/SimTrace.h"
#include "tools/sim/bots/Bot.h"

namespace {
// Run lengths when neither --frames nor --seconds is given; the longer one is the cap for --until,
// which normally stops sooner.
constexpr double kDefaultSeconds = 10.0;
constexpr double kUntilCapSeconds = 600.0;

Json StoreJson(const Store& store) {
    Json object = Json::Object();
    for (const auto& [key, value] : store.Snapshot()) object.Set(key, static_cast<int>(value));
    return object;
}

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    // SimOptions::Parse lets at most one of these modes through, so the order of the tests does
    // not matter for parsed options.
    if (!options.replayFile.empty()) return Replay::Run(options, out, err);
    if (!options.sweepGrid.empty()) return Sweep::Run(options, out, err);
    if (!options.sweepJobsGrid.empty()) return Sweep::PrintJobs(options, out, err);
    if (!options.sweepMerge.empty()) return Sweep::Merge(options, out, err);
    if (!options.sweepOne.empty()) return Sweep::RunOne(options, out, err);
    std::optional<InputScript> script;
    if (!options.inputFile.empty()) {
        std::string error;
        script = InputScript::Load(options.inputFile, error);
        if (!script) {
            err << "sabre-sim: --input " << error << "\n";
            return 2;
        }
    }
    std::ofstream traceFile;
    if (!options.traceFile.empty()) {
        traceFile.open(options.traceFile, std::ios::trunc);
        if (!traceFile) {
            err << "sabre-sim: --trace " << Text::Escape(options.traceFile, 400)
                << ": cannot be written\n";
            return 2;
        }
    }

    std::unique_ptr<Bot> bot;
    if (!BotRun::Make(options, bot, err)) return 2;

    // Declared ahead of the backend and the host, so it is destroyed after them: the folder must
    // still be there while the host and its store shut down. It stays null when --save names a
    // folder, and that also tells the code below to keep the real disk syncs.
    std::unique_ptr<TemporaryFolder> temporary;
    std::string saveDir = options.saveDir;
    if (saveDir.empty()) {
        temporary = std::make_unique<TemporaryFolder>("sabre-sim");
        saveDir = temporary->path();
        if (saveDir.empty()) {
            err << "sabre-sim: cannot make a temporary save folder\n";
            return 2;
        }
    }
    HeadlessBackend::Options machine;
    machine.frameTime = options.dt;
    machine.language = options.language;
    machine.width = options.screenWidth;
    machine.height = options.screenHeight;
    HeadlessBackend backend(machine);
    GameHost::Options hostOptions;
    hostOptions.services = options.services;
    hostOptions.saveWhere = saveDir;
    if (temporary) {
        // The fresh folder goes at exit: the saves are written and read back as ever, but there
        // is nothing to wait on the disk for.
        StoreFileSystem fs = StoreFileSystem::Posix();
        fs.fsync = [](int) { return 0; };
        fs.syncFolder = [](const char*) { return 0; };
        hostOptions.store = std::make_unique<FileStore>(saveDir, std::move(fs));
    }
    GameHost host(backend, std::move(hostOptions));
    Store& store = host.store();
    // Written before the scene is built, so the game starts from these values. The ads flag comes
    // second and so overrides a --set NoAd=0.
    for (const auto& [key, value] : options.sets) store.Set(key, value);
    if (options.adsOff) store.Set("NoAd", 1);

    // The scene's trace and the script player live in the block below and end before the host
    // does.
    int code = 0;
    {
        Application& app = host.app();
        GameSceneOptions sceneOptions;
        sceneOptions.devShortcuts = true;  // scripts press the panel's keys
        GameScene& scene = *host.Build(GameScene::Builder(sceneOptions));

        std::unique_ptr<SimTrace> trace;
        if (traceFile.is_open()) {
            // Made just when a file was asked for. The calls follow the same order as in
            // Replay::Run.
            trace = std::make_unique<SimTrace>(
                [&traceFile](const std::string& line) { traceFile << line << '\n'; });
            trace->WatchGame();
            WatchRunner(*trace);
            trace->Attach(app);
        }

        // The added half rounds to the nearest frame, since 10 s divided by an inexact 1/60 may
        // fall just under 600 and would be cut to 599. With --until the same frame time gives
        // 36000.
        long long frames = options.frames.value_or(static_cast<long long>(
            (options.until ? kUntilCapSeconds : kDefaultSeconds) / options.dt + 0.5));
        frames = BotRun::Frames(options, frames);
        std::optional<InputScriptPlayer> player;
        if (script) player.emplace(std::move(*script));

        for (long long frame = 0; frame < frames; ++frame) {
            std::string error;
            // The time is the frame number times dt rather than a running sum, so rounding errors
            // do not pile up over a long run. Input goes in before the step, so this frame can act
            // on it.
            if (player && !player->InjectDue(static_cast<double>(frame) * options.dt, error)) {
                err << "sabre-sim: " << error << " (frame " << Time::frameCount << ", state "
                    << (scene.game ? GameStateName(scene.game->state) : "none") << ")\n";
                // The loop ends but the function does not: the store is still flushed, while the
                // bot's files, the dumps and the final line are skipped.
                code = 2;
                break;
            }
            // The bot acts before the step and looks at the result after it; whether it is
            // finished is asked after that look, so the last frame is counted too.
            if (bot) bot->BeforeFrame();
            app.Step(backend.FrameTime());
            if (bot) {
                bot->AfterFrame();
                if (bot->finished()) break;
            }
            if (options.until && scene.game && scene.game->state == *options.until) break;
        }
        // Reported but not an error: the code stays 0, and the final line shows the state the game
        // did end in.
        if (options.until && scene.game && scene.game->state != *options.until && code == 0)
            err << "sabre-sim: state " << GameStateName(*options.until) << " not reached in "
                << Time::frameCount << " frames\n";
        store.Flush();
        // Finish can turn the 0 into 2 or 3, so it must come before the test that decides on the
        // dumps.
        if (bot && code == 0) code = BotRun::Finish(*bot, options, err);
        // Handed over whatever the code, so a caller also gets the rows of a bot that stopped
        // early.
        if (bot && options.rowsOut) *options.rowsOut = bot->ledger().rows();

        // A bot that gave up still leaves a state worth reading; code 2 prints nothing here.
        if (code == 0 || code == BotRun::kStopped) {
            if (options.dumpUi) out << UiDump::JsonLines();
            if (options.dumpStore) out << StoreJson(store).Dump() << '\n';
            if (options.dumpLevel && scene.game && scene.game->level)
                out << DumpLevelJson(*scene.game->level, scene.game->roadGenerator, Data::level())
                    << '\n';
            out << ExitSummary(scene.game).Dump() << '\n';
        }
    }
    out.flush();
    return code;
}
