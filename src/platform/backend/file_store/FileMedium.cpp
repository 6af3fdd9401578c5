#include "platform/backend/file_store/FileMedium.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/backend/file_store/StoreFile.h"
#include "platform/log/Log.h"

namespace {

// Far above any real save; stops a stray huge file from being read whole.
constexpr size_t kMaxFileSize = 16u << 20;

std::string Reason(const std::string& step, int error) {
    return step + " failed: " + std::strerror(error);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

FileMedium::FileMedium(std::string folder, StoreFileSystem fs)
    : folder_(WithoutTrailingSlashes(std::move(folder))), fs_(std::move(fs)) {
    if (folder_.empty()) folder_ = ".";
    path_ = folder_ + "/progress.bin";
    previousPath_ = path_ + ".prev";
    tempPath_ = path_ + ".tmp";
    previousTempPath_ = previousPath_ + ".tmp";
    lockPath_ = folder_ + "/progress.lock";
}

std::string FileMedium::DefaultFolder(const char* xdgDataHome, const char* home) {
    // Relative XDG paths are invalid by the XDG rules and must be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return WithoutTrailingSlashes(xdgDataHome) + "/sabre";
    if (home != nullptr && home[0] != '\0')
        return WithoutTrailingSlashes(home) + "/.local/share/sabre";
    return "";
}

std::string FileMedium::DefaultFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* user = getpwuid(getuid())) home = user->pw_dir;
    }
    std::string folder = DefaultFolder(std::getenv("XDG_DATA_HOME"), home);
    return folder.empty() ? "sabre-save" : folder;
}

StoreMedium::Contents FileMedium::Read() {
    Contents contents;
    std::string bytes, problem, previousBytes, previousProblem;
    ReadResult main = ReadFile(path_, &bytes, &problem);
    ReadResult previous = ReadFile(previousPath_, &previousBytes, &previousProblem);

    // Either copy may be the newer version's only good one: both are left as they are.
    uint32_t newer =
        std::max(main == ReadResult::Ok ? StoreFile::NewerVersion(bytes) : 0u,
                 previous == ReadResult::Ok ? StoreFile::NewerVersion(previousBytes) : 0u);
    if (newer != 0) {
        notSaving_ = "saved by a newer version of the game";
        std::optional<StoreFile::Values> readable =
            main == ReadResult::Ok ? StoreFile::Decode(bytes, nullptr) : std::nullopt;
        if (!readable && previous == ReadResult::Ok)
            readable = StoreFile::Decode(previousBytes, nullptr);
        if (readable) contents.values = std::move(*readable);
        Log::Error("Progress in " + folder_ + " was saved by a newer version of the game (format " +
                   std::to_string(newer) + ", this one reads " +
                   std::to_string(StoreFile::kVersion) +
                   "); playing on without saving, so that it is kept for that version");
        return contents;
    }

    if (main == ReadResult::Ok) {
        if (std::optional<StoreFile::Values> values = StoreFile::Decode(bytes, &problem)) {
            contents.values = std::move(*values);
            mainGood_ = true;
            mainBytes_ = std::move(bytes);
            return contents;
        }
        problem = "is damaged (" + problem + ")";
    } else if (main == ReadResult::Failed) {
        problem = "could not be read (" + problem + ")";
    } else {
        problem = "is missing";
    }

    std::optional<StoreFile::Values> previousValues;
    if (previous == ReadResult::Ok) {
        previousValues = StoreFile::Decode(previousBytes, &previousProblem);
        if (!previousValues) previousProblem = "is damaged (" + previousProblem + ")";
    } else if (previous == ReadResult::Failed) {
        previousProblem = "could not be read (" + previousProblem + ")";
    }

    std::string message = "Progress file " + path_ + " " + problem;
    if (previousValues) {
        // Not marked dirty: the main file is only rewritten once something changes, and a damaged
        // main file never becomes the previous copy.
        contents.values = std::move(*previousValues);
        message += "; loaded the previous copy " + previousPath_;
        if (main == ReadResult::Missing)
            Log::Warning(message);
        else
            Log::Error(message);
        return contents;
    }
    if (main == ReadResult::Missing && previous == ReadResult::Missing)
        return contents;  // first start
    if (previous != ReadResult::Missing) message += ", and the previous copy " + previousProblem;
    Log::Error(message + "; starting from the defaults");
    return contents;
}

bool FileMedium::LockFolder() {
    if (lockFd_ >= 0 || !notSaving_.empty()) return notSaving_.empty();
    bool made = false;
    std::string problem;
    // A folder that cannot be made or written has nothing to guard; its saves say why they fail.
    if (!MakeFolder(&made, &problem)) return true;
    int fd = fs_.open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (fs_.flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return true;
    }
    int error = errno;
    fs_.close(fd);
    if (error != EWOULDBLOCK) return true;  // no locks on this file system
    notSaving_ = "another copy of the game holds the folder";
    Log::Error("Another copy of the game is using the save folder " + folder_ +
               "; this one plays on without saving, so that it cannot undo that one's progress");
    return false;
}

FileMedium::~FileMedium() {
    if (lockFd_ >= 0) fs_.close(lockFd_);  // the lock goes with the descriptor
}

FileMedium::ReadResult FileMedium::ReadFile(const std::string& path, std::string* bytes,
                                            std::string* problem) const {
    int fd = fs_.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        *problem = Reason("open", errno);
        return ReadResult::Failed;
    }
    bytes->clear();
    ReadResult result = ReadResult::Ok;
    char buffer[4096];
    while (true) {
        ssize_t count = fs_.read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            *problem = Reason("read", errno);
            result = ReadResult::Failed;
            break;
        }
        if (count == 0) break;
        bytes->append(buffer, static_cast<size_t>(count));
        if (bytes->size() > kMaxFileSize) {
            *problem = "larger than any progress file";
            result = ReadResult::Failed;
            break;
        }
    }
    fs_.close(fd);  // opened for reading only: a failed close loses nothing
    return result;
}

bool FileMedium::WriteFile(const std::string& path, const std::string& bytes,
                           std::string* problem) {
    // A fresh file every time: a leftover of an interrupted save, or a link planted in its place,
    // is removed instead of written through.
    if (fs_.unlink(path.c_str()) != 0 && errno != ENOENT) {
        *problem = Reason("removing " + path, errno);
        return false;
    }
    int fd = fs_.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *problem = Reason("creating " + path, errno);
        return false;
    }
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t count = fs_.write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            *problem = count == 0 ? "writing " + path + " made no progress"
                                  : Reason("writing " + path, errno);
            ok = false;
        } else {
            done += static_cast<size_t>(count);
        }
    }
    if (ok && fs_.fsync(fd) != 0) {
        *problem = Reason("syncing " + path, errno);
        ok = false;
    }
    // close() can report a write error that fsync() did not (network file systems).
    if (fs_.close(fd) != 0 && ok) {
        *problem = Reason("closing " + path, errno);
        ok = false;
    }
    if (!ok) fs_.unlink(path.c_str());
    return ok;
}

bool FileMedium::MakeFolder(bool* made, std::string* problem) {
    // Creates missing parents too, as ~/.local/share may not exist on a fresh account.
    std::function<bool(const std::string&)> make = [&](const std::string& folder) {
        if (fs_.mkdir(folder.c_str(), 0755) == 0) {
            *made = true;
            return true;
        }
        if (errno == EEXIST) return true;
        size_t slash = folder.find_last_of('/');
        if (errno == ENOENT && slash != std::string::npos && slash > 0) {
            if (!make(folder.substr(0, slash))) return false;
            if (fs_.mkdir(folder.c_str(), 0755) == 0) {
                *made = true;
                return true;
            }
            if (errno == EEXIST) return true;
        }
        *problem = Reason("creating the folder " + folder, errno);
        return false;
    };
    return make(folder_);
}

bool FileMedium::KeepPrevious(bool linkMain, std::string* problem) {
    // The main file stays in place throughout, so a crash at any point leaves it loadable. Where
    // it cannot be linked (gone, a symbolic link, no hard links here), a copy of the bytes it is
    // known to hold is written instead.
    bool copy = !linkMain;
    if (linkMain) {
        if (fs_.unlink(previousTempPath_.c_str()) != 0 && errno != ENOENT) {
            *problem = Reason("removing " + previousTempPath_, errno);
            return false;
        }
        if (fs_.link(path_.c_str(), previousTempPath_.c_str()) != 0) {
            int error = errno;
            if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS && error != EMLINK &&
                error != ENOENT) {
                *problem = Reason("linking " + previousTempPath_, error);
                return false;
            }
            copy = true;
        }
    }
    if (copy && !WriteFile(previousTempPath_, mainBytes_, problem)) return false;
    if (fs_.rename(previousTempPath_.c_str(), previousPath_.c_str()) != 0) {
        int error = errno;
        fs_.unlink(previousTempPath_.c_str());
        if (error == EISDIR || error == ENOTEMPTY || error == EEXIST) {
            // Something that is not ours stands there: save without the previous copy rather
            // than not at all.
            if (!previousBlocked_)
                Log::Warning(previousPath_ + " is not a file; saving without the previous copy");
            previousBlocked_ = true;
            return true;
        }
        *problem = Reason("renaming " + previousTempPath_ + " to " + previousPath_, error);
        return false;
    }
    previousBlocked_ = false;
    return true;
}

bool FileMedium::Write(const Values& values) {
    if (!notSaving_.empty()) return false;  // said once, when it began
    std::string bytes = StoreFile::Encode(values);
    std::string problem;
    bool folderMade = false;
    if (!MakeFolder(&folderMade, &problem)) return Fail(problem);
    // Gone things are told unless a problem told already is why (a folder in the file's place).
    bool quiet = !reported_.empty();
    if (folderMade && mainGood_ && !quiet)
        Log::Warning("The save folder " + folder_ + " went missing while the game ran; made again");
    if (!WriteFile(tempPath_, bytes, &problem)) return Fail(problem);

    // What stands where the main file goes decides how the save it replaces is kept.
    struct stat info;
    bool missing = false, linkMain = true;
    if (fs_.lstat(path_.c_str(), &info) != 0) {
        if (errno != ENOENT) problem = Reason("looking at " + path_, errno);
        missing = true;
        linkMain = false;
    } else if (S_ISLNK(info.st_mode)) {
        linkMain = false;  // the link is replaced, never written through
    } else if (!S_ISREG(info.st_mode)) {
        problem = path_ + " is not a file; move it away so that progress can be saved";
    }
    if (!problem.empty()) {
        fs_.unlink(tempPath_.c_str());
        return Fail(problem);
    }
    if (missing && mainGood_ && !folderMade && !quiet)
        Log::Warning("Progress file " + path_ + " went missing while the game ran; saved again");
    if (mainGood_ && !KeepPrevious(linkMain, &problem)) {
        fs_.unlink(tempPath_.c_str());
        return Fail(problem);
    }
    if (fs_.rename(tempPath_.c_str(), path_.c_str()) != 0) {
        problem = Reason("renaming " + tempPath_ + " to " + path_, errno);
        fs_.unlink(tempPath_.c_str());
        return Fail(problem);
    }
    if (!missing && !linkMain && S_ISLNK(info.st_mode))
        Log::Warning("Progress file " + path_ + " was a symbolic link; the file replaced it");
    mainGood_ = true;
    mainBytes_ = std::move(bytes);
    // Until the folder is synced the rename may not survive a power cut: not done yet. A folder
    // made just now is itself an entry of its parent.
    if (fs_.syncFolder(folder_.c_str()) != 0)
        return Fail(Reason("syncing the folder " + folder_, errno));
    if (folderMade) {
        size_t slash = folder_.find_last_of('/');
        std::string parent = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : folder_.substr(0, slash);
        if (fs_.syncFolder(parent.c_str()) != 0)
            return Fail(Reason("syncing the folder " + parent, errno));
    }
    if (!reported_.empty()) Log::Info("Progress saved to " + path_ + " again");
    reported_.clear();
    return true;
}

bool FileMedium::Fail(const std::string& problem) {
    // A full disk fails every frame's save the same way: report it once, not every frame.
    if (reported_.insert(problem).second)
        Log::Error("Could not save progress to " + path_ + ": " + problem);
    return false;
}
