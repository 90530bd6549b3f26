#pragma once
// An open file descriptor that is closed on every way out.

#include <unistd.h>

namespace fermisim {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            Close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    ~Descriptor() { Close(); }
    int Get() const { return fd_; }

private:
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int fd_;
};

} // namespace fermisim
