#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

// The file-system calls the file store makes, POSIX-shaped: each returns -1 and sets errno on
// failure. Tests replace single calls to make them fail (EIO, ENOSPC) at any step of a save.
struct StoreFileSystem {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* data, size_t size)> read;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* existing, const char* added)> link;
    std::function<int(const char* path)> unlink;
    std::function<int(const char* path, mode_t mode)> mkdir;
    // What is at the path itself, a symbolic link not followed.
    std::function<int(const char* path, struct stat* info)> lstat;
    // flock(2): the save folder's lock between copies of the game.
    std::function<int(int fd, int operation)> flock;
    // Makes the folder's entries (a rename into it) durable.
    std::function<int(const char* folder)> syncFolder;

    static StoreFileSystem Posix();
};
