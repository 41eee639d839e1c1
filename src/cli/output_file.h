#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace mf::cli {

// An output stream on a file descriptor (standard output) that remembers
// why a write failed, so that a full disk or a closed pipe can be named.
class OutputFile final : public std::ostream {
  public:
    explicit OutputFile(int fd);
    ~OutputFile() override;

    // errno of the first write that failed; 0 while none has.
    int error() const { return buffer_.error; }

  private:
    struct Buffer final : std::streambuf {
        int fd;
        int error = 0;
        std::array<char, 1 << 16> data;

        explicit Buffer(int to);
        bool drain();
        int_type overflow(int_type c) override;
        int sync() override;
    };
    Buffer buffer_;
};

}  // namespace mf::cli
