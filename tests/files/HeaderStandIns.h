#pragma once
// What may stand at a header file's path instead of a header that can be read, for the
// tests of the front ends that refuse such a set: each kind with the cause its refusal
// names. A file without read permission stays unreadable for root too while the stand-in
// lives: this thread's capabilities that override permission bits are set aside.

#include <filesystem>
#include <string>
#include <vector>

namespace fermisim::test {

enum class HeaderStandInKind { Folder, Unreadable, Empty, EndOfFileByteFirst, Fifo };

struct HeaderStandInCase {
    const char* name;
    HeaderStandInKind kind;
    std::string cause;  // inside the parentheses of "ファイル … を読み込めませんでした（…）"
};

const std::vector<HeaderStandInCase>& HeaderStandInCases();

class HeaderStandIn {
public:
    HeaderStandIn(HeaderStandInKind kind, const std::filesystem::path& header);
    HeaderStandIn(const HeaderStandIn&) = delete;
    HeaderStandIn& operator=(const HeaderStandIn&) = delete;
    ~HeaderStandIn();

    // Empty when the stand-in is in place, otherwise why not (a file root reads whatever
    // its permission bits say).
    const std::string& Failure() const { return failure_; }

private:
    std::string failure_;
    bool capabilitiesSetAside_ = false;
    unsigned savedEffective_ = 0;
};

} // namespace fermisim::test
