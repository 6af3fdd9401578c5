#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder named after `prefix`, removed with all it holds when this goes; path() is empty
// when none could be made. It goes under the system's temporary folder, or, unless TMPDIR names
// one, in shared memory where there is any: the folder never outlives the run, and there each of
// the run's saves costs no trip through a disk's journal.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix) {
        const char* chosen = getenv("TMPDIR");
        if ((chosen == nullptr || chosen[0] == '\0') && access("/dev/shm", W_OK | X_OK) == 0)
            path_ = Make("/dev/shm", prefix);
        if (path_.empty()) path_ = Make(std::filesystem::temp_directory_path(), prefix);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    static std::string Make(const std::filesystem::path& parent, const std::string& prefix) {
        std::string pattern = (parent / (prefix + "-XXXXXX")).string();
        char* made = mkdtemp(pattern.data());
        return made ? made : "";
    }

    std::string path_;
};
