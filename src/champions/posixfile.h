#pragma once
// What the POSIX file operations of the records file share: the last error of the system,
// and a descriptor that is closed on every way out.

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace champions::fileops {

inline std::error_code lastError() {
    return {errno, std::generic_category()};
}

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
    std::error_code close() {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0) {
            return lastError();
        }
        return {};
    }

private:
    int fd_ = -1;
};

}  // namespace champions::fileops
