/*
 * Rebuilds the conditions a recorded session began with, plays its frames through the game and
 * compares what comes out with the recording. The recorded store values and the build flag are put
 * in place before the scene is built; the hooks follow, then the frames. The trace lines and the
 * exit line are gathered in variables that outlive the game, and are compared once it has been
 * torn down. A failed setup returns 2, a difference kDiffers, agreement 0.
 */
#include "Replay.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "SimOptions.h"
#include "TemporaryFolder.h"
#include "content/GameScene.h"
#include "devtools/Cheats.h"
#include "platform/app/GameHost.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/file_store/StoreFileSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/json/Json.h"
#include "platform/store/Store.h"
#include "tools/sim/ExitSummary.h"
#include "tools/sim/RunnerTrace.h"
#include "tools/sim/SessionRecord.h"
#include "tools/sim/SimTrace.h"

int Replay::Run(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<SessionRecording> recording = SessionRecording::Load(options.replayFile, error);
    if (!recording) {
        err << "sabre-sim: --replay " << error << "\n";
        return 2;
    }
    const SessionStart& start = recording->start;
    // Another build may still play the session the same way, so this is a warning and the run goes
    // on; the comparison at the end decides.
    if (start.version != SessionBuildVersion())
        err << "sabre-sim: " << options.replayFile << " was recorded by build " << start.version
            << ", this is " << SessionBuildVersion() << "\n";
    std::ofstream traceFile;
    if (!options.traceFile.empty()) {
        traceFile.open(options.traceFile, std::ios::trunc);
        if (!traceFile) {
            err << "sabre-sim: --trace " << options.traceFile << ": cannot be written\n";
            return 2;
        }
    }
    // The store starts empty in a fresh folder and takes the recorded values.
    TemporaryFolder folder("sabre-replay");
    if (folder.path().empty()) {
        err << "sabre-sim: cannot make a temporary save folder\n";
        return 2;
    }
    StoreFileSystem fs = StoreFileSystem::Posix();
    // The folder lasts no longer than the run, so waiting for the disk would gain nothing; both
    // calls just report success.
    fs.fsync = [](int) { return 0; };
    fs.syncFolder = [](const char*) { return 0; };
    auto fresh = std::make_unique<FileStore>(folder.path(), std::move(fs));
    // Filled before the host takes the store over below; after that move `fresh` is null.
    for (const auto& [key, value] : start.store) fresh->Set(key, value);

    std::vector<std::string> trace;
    std::string exitLine;
    {
        // The machine the session was recorded on, as far as the game saw it.
        HeadlessBackend::Options machine;
        machine.language = start.language;
        machine.width = start.screenWidth;
        machine.height = start.screenHeight;
        HeadlessBackend backend(machine);
        GameHost::Options hostOptions;
        hostOptions.services = start.services;
        // The services are set up as recorded, except that their log goes where this command line
        // says.
        hostOptions.services.analyticsLogFile = options.services.analyticsLogFile;
        hostOptions.store = std::move(fresh);
        GameHost host(backend, std::move(hostOptions));
        Application& app = host.app();
        Store& store = host.store();
        Cheats::developmentBuild = start.dev;
        GameSceneOptions sceneOptions;
        sceneOptions.rememberConsent = start.rememberConsent;
        GameScene& scene = *host.Build(GameScene::Builder(sceneOptions));
        // The hooks in the order the recording program added them.
        if (start.openPanel) OpenDeveloperPanelAfterStart(app);
        // Lines are kept in memory for the comparison whether or not a --trace file was asked for.
        SimTrace tracer([&](const std::string& line) {
            trace.push_back(line);
            if (traceFile.is_open()) traceFile << line << '\n';
        });
        tracer.WatchGame();
        WatchRunner(tracer);
        tracer.Attach(app);
        for (const SessionFrame& frame : recording->frames) PlaySessionFrame(app, frame);
        store.Flush();
        if (options.dumpStore) {
            Json object = Json::Object();
            for (const auto& [key, value] : store.Snapshot())
                object.Set(key, static_cast<int>(value));
            out << object.Dump() << '\n';
        }
        exitLine = ExitSummary(scene.game).Dump();
    }
    int code = 0;
    // The trace is judged first, as it tells where the runs part, while the exit line shows just
    // the end state. With equal traces, a differing exit line still gives 4; a recording without
    // an exit line gets a note and the code stays 0.
    std::string difference = FirstTraceDifference(*recording, trace);
    if (!difference.empty()) {
        err << "sabre-sim: the replay differs from " << options.replayFile << " at " << difference
            << "\n";
        code = kDiffers;
    } else if (!recording->exit.empty() && recording->exit != exitLine) {
        err << "sabre-sim: the replay's final line differs from " << options.replayFile
            << ": recorded " << recording->exit << ", replayed " << exitLine << "\n";
        code = kDiffers;
    } else if (recording->exit.empty()) {
        err << "sabre-sim: " << options.replayFile
            << " has no exit line (the session did not end cleanly); the trace agrees\n";
    }
    // Printed after a difference too, so the replayed end state can be read whatever the code.
    out << exitLine << '\n';
    out.flush();
    return code;
}
