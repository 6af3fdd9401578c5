#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/RemoteConfig.h"

// Remote variables read from a JSON object of field name -> text, such as
//   {"playerSpeed": "8", "showUnlock": "0"}
// A number or true/false in place of a text is taken as its JSON text ("8", "true"); other
// values are skipped with a warning. Malformed JSON gives an error line and no values: the game
// keeps its own. The values are there as soon as Load returns; the fetch completes when
// CompleteFetch is called (Services does so right after the ad service has initialised).
class SimulatedRemoteConfig : public RemoteConfig {
public:
    // A tuning text larger than this is refused whole; the game's fields take a few hundred bytes.
    static constexpr size_t kMaxBytes = 64 * 1024;

    SimulatedRemoteConfig() = default;

    // `origin` names the source in log lines (a file name). Returns false when nothing was taken.
    bool Load(const std::string& text, const std::string& origin = "remote config");
    // Started without a source: initialised with no values.
    void LoadNothing() { initialized_ = true; }
    void CompleteFetch() { MarkFetched(); }

    bool initialized() const override { return initialized_; }
    bool TryGet(const std::string& key, std::string& out) const override;
    std::vector<std::string> keys() const override;

private:
    bool initialized_ = false;
    std::vector<std::pair<std::string, std::string>> values_;
};
