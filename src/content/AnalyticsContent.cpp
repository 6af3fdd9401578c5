/*
 * Takes the attribution token from the services settings and starts analytics with it.
 * StartAnalytics loads the file, has ReadAttributionToken check it and calls OnGameStart even when
 * no token was found.
 */
#include "content/AnalyticsContent.h"

#include <algorithm>

#include "content/ContentFile.h"
#include "platform/log/Log.h"
#include "platform/services/Attribution.h"
#include "services/Analytics.h"

std::string ReadAttributionToken(const ContentFile& file) {
    std::string token;
    int line = 0;
    for (const ContentFile::Line& entry : file.lines()) {
        for (const std::string& word : entry.words) {
            std::string key, value;
            if (!ContentFile::SplitKeyValue(word, key, value)) {
                file.Error(entry, "expected key=value, got \"" + word + "\"");
                continue;
            }
            if (key != "attributionToken") continue;  // other services' settings
            token = value;
            // A repeated key overrides the earlier one. The line number also marks that the key
            // was seen, which tells a missing key from an empty value.
            line = entry.number;
        }
    }
    if (line == 0) {
        Log::Error(file.name() + ": no attributionToken; the attribution service will not start");
        return {};
    }
    if (!Attribution::IsValidAppToken(token)) {
        file.Error(line,
                   "attributionToken \"" + token + "\" is not 12 lowercase letters or digits");
        return {};
    }
    return token;
}

int StartAnalytics(const std::string& assetsDir) {
    int errors = 1;
    Analytics::appToken.clear();
    if (auto file = ContentFile::Load(assetsDir + "/services.txt")) {
        Analytics::appToken = ReadAttributionToken(*file);
        // A missing token is logged without going through file.Error, so the file's own count can
        // be 0; the maximum still reports one error.
        errors = std::max(file->errors(), Analytics::appToken.empty() ? 1 : 0);
    }
    Analytics::OnGameStart();
    return errors;
}
