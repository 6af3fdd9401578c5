/*
 * Keeps the saved values as one JSON text in a local storage item, with the last differing good
 * text beside it under ".prev" and an unreadable one under ".damaged". Read falls back from the
 * main item to the previous copy and then to defaults. Write first compares the item with `seen_`,
 * the text this tab last read or wrote, to notice another tab's save. `good_` holds the last text
 * that parsed or was saved, and is what becomes the previous copy.
 */
#include "platform/store/LocalStorageMedium.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/store/StoredText.h"

using Result = LocalStorage::Result;

LocalStorageMedium::LocalStorageMedium(std::string item, LocalStorage storage)
    : item_(std::move(item)), storage_(std::move(storage)) {}

std::optional<StoreMedium::Values> LocalStorageMedium::Parse(const std::string& text,
                                                             std::string* problem, bool* rewrite) {
    StoredText stored = StoredText::Parse(text);
    if (stored.damage) {
        *problem = *stored.damage;
        return std::nullopt;
    }
    if (stored.skipped > 0) {
        Log::Error("Store: " + std::to_string(stored.skipped) +
                   " saved values in local storage are not 32-bit whole numbers; they start "
                   "from their defaults");
        *rewrite = true;
    }
    return std::move(stored.values);
}

void LocalStorageMedium::KeepDamaged(const std::string& text) {
    if (storage_.write(item_ + ".damaged", text) == Result::Ok) return;
    // The next save replaces the damaged text: the log is the only place left to keep it.
    constexpr size_t kShown = 64 << 10;
    Log::Error("Store: local storage has no room to keep the damaged text under " + item_ +
               ".damaged; it was (" + std::to_string(text.size()) + " bytes" +
               (text.size() > kShown ? ", the first " + std::to_string(kShown) + " shown" : "") +
               "): " + text.substr(0, kShown));
}

StoreMedium::Contents LocalStorageMedium::Read() {
    Contents contents;
    std::string text;
    Result result = storage_.read(item_, &text);
    if (result == Result::Unavailable) {
        // Remembered so that a Write failing for the same reason does not warn again.
        lastProblem_ = Result::Unavailable;
        Log::Warning(
            "Store: local storage is not available here; progress lasts until the page "
            "closes");
        return contents;
    }
    std::string problem = "is missing";
    if (result == Result::Ok) {
        // Set even when the text turns out damaged: Write then finds the item unchanged and may
        // replace it, rather than taking it for another tab's save.
        seen_ = text;
        if (auto values = Parse(text, &problem, &contents.rewrite)) {
            contents.values = std::move(*values);
            good_ = std::move(text);
            return contents;
        }
        problem = "is damaged (" + problem + ")";
        KeepDamaged(text);
    }

    std::string previous, previousProblem;
    if (storage_.read(item_ + ".prev", &previous) == Result::Ok) {
        bool ignored = false;
        if (auto values = Parse(previous, &previousProblem, &ignored)) {
            contents.values = std::move(*values);
            good_ = std::move(previous);
            // The main item is written again at once: it is gone or damaged (and kept).
            contents.rewrite = true;
            std::string message = "Store: the saved progress in local storage " + problem +
                                  "; loaded the previous copy";
            if (seen_)
                Log::Error(message);
            else
                Log::Warning(message);
            return contents;
        }
        problem += ", and the previous copy is damaged (" + previousProblem + ")";
    } else if (!seen_) {
        // Neither copy exists, so there is nothing to report and no rewrite is asked for.
        return contents;  // a first start
    }
    Log::Error("Store: the saved progress in local storage " + problem +
               "; starting from the defaults");
    contents.rewrite = true;
    return contents;
}

bool LocalStorageMedium::Write(const Values& values) {
    // Once another tab's save has been noticed, this object refuses every later write, since its
    // values are based on outdated progress.
    if (stale_) return false;
    // Another tab's save since this one's is taken, not written over.
    std::string now;
    Result found = storage_.read(item_, &now);
    if (found == Result::Ok) {
        // An unset `seen_` also differs from any text found, so an item that appeared after an
        // empty or unavailable read counts as another tab's.
        if (now != seen_) {
            stale_ = true;
            Log::Warning(
                "Store: another tab saved the progress since this one; loading it again instead "
                "of writing over it");
            storage_.reload();
            return false;
        }
    } else if (found != Result::Unavailable && seen_) {
        Log::Warning("Store: the saved progress was removed from local storage; saving it again");
        // Forgetting the old text keeps the warning from repeating if the save below fails, and
        // makes any text that appears later count as foreign.
        seen_.reset();
    }

    Json object = Json::Object();
    for (const auto& [key, value] : values) object.Set(key, static_cast<int>(value));
    std::string text = object.Dump();
    // Best effort: when this fails for room, so does the save below, and says so.
    if (good_ && *good_ != text) storage_.write(item_ + ".prev", *good_);
    Result result = storage_.write(item_, text);
    if (result == Result::Ok) {
        if (lastProblem_ != Result::Ok) Log::Info("Store: saving to local storage works again");
        lastProblem_ = Result::Ok;
        seen_ = text;
        good_ = std::move(text);
        return true;
    }
    // Only a change of result is logged, so a storage that stays full warns once, not at every
    // save. `seen_` and `good_` stay as they were, because the item was not replaced.
    if (result != lastProblem_)
        Log::Warning(result == Result::Full
                         ? "Store: local storage is full; progress is kept until the page closes"
                         : "Store: local storage is not available here; progress lasts until the "
                           "page closes");
    lastProblem_ = result;
    return false;
}
