/*
 * Fills the table of file calls with thin forwards to the POSIX functions, leaving results and
 * errno as the system gave them. Only the folder sync is more than one call: it opens the folder,
 * syncs it and closes it.
 */
#include "platform/backend/file_store/StoreFileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int SyncFolder(const char* folder) {
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (result != 0 && errno == EINVAL) result = 0;
    // close() may overwrite errno, so the sync's own error is put back for the caller to report. A
    // close failure counts only when the sync succeeded, and then errno is close's.
    int saved = errno;
    if (::close(fd) != 0 && result == 0) return -1;
    errno = saved;
    return result;
}

}  // namespace

StoreFileSystem StoreFileSystem::Posix() {
    StoreFileSystem fs;
    fs.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    fs.read = [](int fd, void* data, size_t size) { return ::read(fd, data, size); };
    fs.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
    fs.fsync = [](int fd) { return ::fsync(fd); };
    fs.close = [](int fd) { return ::close(fd); };
    fs.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    fs.link = [](const char* existing, const char* added) { return ::link(existing, added); };
    fs.unlink = [](const char* path) { return ::unlink(path); };
    fs.mkdir = [](const char* path, mode_t mode) { return ::mkdir(path, mode); };
    fs.lstat = [](const char* path, struct stat* info) { return ::lstat(path, info); };
    fs.flock = [](int fd, int operation) { return ::flock(fd, operation); };
    fs.syncFolder = SyncFolder;
    return fs;
}
