#pragma once
// Result sets with recognisable contents for the commit tests: save one, and tell which
// one a load finds, wholly, or what was mixed or warned about.

#include "files/resultset/ResultStore.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fermisim::test {

// A set told apart by its sample name, its doping mode (so its header's line count) and
// the value every row holds.
struct SetContents {
    std::string sample;
    int mode;
    double rowValue;
};

// Saves set number in folder/data with these contents; SaveData's FileError passes through.
void SaveSet(const std::filesystem::path& folder, const std::string& number, const SetContents& contents,
             ExistingSet existing = ExistingSet::Replace);

// Loads set number: the sample name of the candidate it wholly is, or words saying what
// was refused, mixed, missing or warned about.
std::string LoadOutcome(const std::filesystem::path& folder, const std::string& number,
                        const std::vector<SetContents>& candidates);

} // namespace fermisim::test
