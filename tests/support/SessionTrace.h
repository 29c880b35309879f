// What a desktop session prints, kept in memory for as long as the test lives.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testing_support {

/// A session's output stream. The session's host still writes to it after the session returns (its
/// last scene leaves at the fixture's end), so the stream stays open until the test object goes,
/// after its TearDown.
class SessionTrace {
public:
    SessionTrace() : out_(open_memstream(&buffer_, &size_)) {}
    ~SessionTrace()
    {
        if (out_) std::fclose(out_);
        std::free(buffer_);
    }
    SessionTrace(const SessionTrace&) = delete;
    SessionTrace& operator=(const SessionTrace&) = delete;

    std::FILE* out() const { return out_; }
    /// Everything printed so far.
    std::string text()
    {
        if (!out_) return {};
        std::fflush(out_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* out_ = nullptr;
};

} // namespace testing_support
