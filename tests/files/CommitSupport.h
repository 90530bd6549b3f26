#pragma once
// Result sets with recognisable contents for the commit tests: save one, and tell which
// one a load finds, wholly, or what was mixed or warned about.

#include "files/ResultStore.h"
#include "ui/widgets/MessageBoxes.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace fermisim::test {

// Every box shown, in order; answers OK.
class RecordingMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override;
    std::vector<std::string> Texts() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

// A set told apart by its sample name, its doping mode (so its header's line count) and
// the value every row holds.
struct SetContents {
    std::string sample;
    int mode;
    double rowValue;
};

// Saves set number in folder/data with these contents; SaveData's FileError passes through.
void SaveSet(const std::filesystem::path& folder, const std::string& number, const SetContents& contents,
             MessageBoxes& messages, ExistingSet existing = ExistingSet::Replace);

// Loads set number: the sample name of the candidate it wholly is, or words saying what
// was mixed, missing or warned about.
std::string LoadedSet(const std::filesystem::path& folder, const std::string& number,
                      const std::vector<SetContents>& candidates);

} // namespace fermisim::test
