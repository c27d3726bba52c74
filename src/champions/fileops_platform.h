#pragma once
// What each platform supplies to the operations of the records file and the diary
// (fileops.cpp and diaryfile.cpp hold the order of the steps, once): opening, reading and
// flushing a file, the temporary file that takes a file's place in one rename, the files a
// writer holds beside the file while it runs, adding to a file's end under a lock, and the
// system's errors with the system's own text for them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fileops.h"
#include "temporaryname.h"

namespace champions::fileops {

// An open file as the write function takes it: a descriptor of the C library (over the
// system's handle on Windows). Closed on every way out.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        close();
        fd_ = fd;
    }
    // The close of a file just written reports late write errors; it must be checked.
    std::error_code close();

private:
    int fd_ = -1;
};

// Writes all of content through write, again after an interruption or a short write.
std::error_code writeAll(int fd, std::string_view content, const WriteFunction& write);

// Up to limit bytes from offset, fewer only at the end of the file.
std::error_code readUpTo(const Descriptor& fd, std::uint64_t offset, std::size_t limit,
                         std::string& bytes);

namespace platform {

// The file whose content is replaced: through a link, its target, so that the link stays a
// link. A link that cannot be followed is refused.
std::error_code followLinks(const std::filesystem::path& path, std::filesystem::path& target);

// The file opened for reading; a missing one is created empty.
std::error_code openForReading(const std::filesystem::path& path, Descriptor& fd);

// The existing file opened for reading and writing, with its size. A file marked read-only
// is refused. inPlaceOnly: the file must never be replaced by another (a reparse point that
// is no link, such as a file kept in the cloud), only written where it stands.
std::error_code openForWriting(const std::filesystem::path& path, Descriptor& fd,
                               std::uint64_t& size, bool& inPlaceOnly);

// The error that openForWriting gives for a missing file.
bool isMissing(const std::error_code& error);

// A refusal of the directory, not of the file: the file may still be written in place.
bool directoryRefuses(const std::error_code& error);

// Up to size bytes from offset; got is 0 at the end of the file.
std::error_code readAt(const Descriptor& fd, std::uint64_t offset, char* data, std::size_t size,
                       std::size_t& got);

std::error_code seekTo(const Descriptor& fd, std::uint64_t offset);

// Makes the file length bytes long, cutting off what lies beyond.
std::error_code setLength(const Descriptor& fd, std::uint64_t length);

// A text that tells the open file from every other file of the system while it exists (its
// device and number), the same for every open of it; no blanks or commas in it.
std::error_code identity(const Descriptor& fd, std::string& file);

// The content written so far reaches the disk before this returns.
std::error_code makeDurable(const Descriptor& fd);

// The old file's marks (permission bits and owner, or attributes) on the new one.
std::error_code takeOverAttributes(const Descriptor& old, const Descriptor& fresh);

// The error of a write function that returned -1: the system's own, with its text, where the
// system's write failed; the C library's errno for any other.
void beforeWrite();
std::error_code writeFailure();

// New content beside the target, which takes the target's place in one rename.
class NewFile {
public:
    NewFile();
    // Removes the file unless it took the target's place.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    std::error_code create(const std::filesystem::path& target);
    int fd() const;
    const Descriptor& descriptor() const;
    // Renames the file, whose content the caller has made durable, over the target while it
    // is still held, and closes it; on Windows the old file must be closed first.
    std::error_code commit();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

// A new file beside target with a fresh name of kind (temporaryname.h), created for reading
// and writing and held while this process runs: no other writer can claim it (see claimHeld)
// until the process ends or closes it. It is held from the moment it can be seen under its
// name, so that no other write's clean-up ever takes it from its writer.
std::error_code createHeld(const std::filesystem::path& target, Leftover kind,
                           std::filesystem::path& name, Descriptor& fd);

// Opens a file that createHeld made, only when no running writer holds it any more.
bool claimHeld(const std::filesystem::path& name, Descriptor& fd);

// Removes a file that this process holds (createHeld or claimHeld), and closes it; false when
// the name stays.
bool removeHeld(const std::filesystem::path& name, Descriptor& fd);

// Renames a file that this process holds to aside, never over another file, and closes it;
// false when it keeps its name.
bool renameHeld(const std::filesystem::path& name, const std::filesystem::path& aside,
                Descriptor& fd);

// The names in the directory of target that start with target's file name.
std::vector<std::filesystem::path> namesBeside(const std::filesystem::path& target);

// The diary's steps. An existing regular file opened for reading; a missing one gives an
// error that isMissing knows.
std::error_code openExisting(const std::filesystem::path& path, Descriptor& fd);

// A regular file opened for reading and for writing at its end (after seekTo its size on
// Windows); a missing one is created empty.
std::error_code openForAppend(const std::filesystem::path& path, Descriptor& fd);

std::error_code sizeOf(const Descriptor& fd, std::uint64_t& size);

// Cuts the file back to size bytes.
std::error_code cutTo(const Descriptor& fd, std::uint64_t size);

// The lock that keeps the appends of two copies of the game apart, taken on the open file:
// false, at once, while another open file of it holds the lock. It ends with unlockAppends,
// the file's close or the process.
bool lockAppends(const Descriptor& fd);
void unlockAppends(const Descriptor& fd);

// The lock of the records file that keeps apart what copies of the game do with it: taken
// exclusive across the clean-up of what killed writes left and across a write in place, shared
// across a read. It waits, however long, while another open file of it holds the lock in a way
// that excludes this one (the holder ends soon, or is killed and holds nothing), and ends with
// the file's close or the process. An error where the file system has no such locks.
std::error_code lockRecords(const Descriptor& fd, bool exclusive);
void unlockRecords(const Descriptor& fd);

// Makes a new or removed name in the directory durable too. A failure here cannot be undone
// any more and leaves the data itself safe, so it is not reported.
void syncDirectory(const std::filesystem::path& directory);

}  // namespace platform
}  // namespace champions::fileops
