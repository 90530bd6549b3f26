#pragma once
// All-or-nothing writing of a group of files, so that a failed save never leaves a
// half-written or mixed result behind.

#include <filesystem>
#include <string>
#include <vector>

namespace fermisim {

struct FileContents {
    std::filesystem::path path;
    std::string bytes;
};

// Writes every file of the group or none. Each file is first written in full under a
// temporary name beside it (its name followed by ".tmp"); only when all of them were
// written and closed without error are they renamed into place. A file in the way that
// is a folder, not a regular file or write-protected stops the group before anything is
// written. On failure a FileError names the file and the cause, the temporaries are
// removed and the files already there keep their contents.
void WriteFileSet(const std::vector<FileContents>& files);

} // namespace fermisim
