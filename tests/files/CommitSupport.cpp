#include "CommitSupport.h"

#include "files/ResultStore.h"
#include "base/Errors.h"
#include "support/PlainMainWindow.h"

#include <memory>

namespace fermisim::test {

MessageAnswer RecordingMessageBoxes::show(const MessageRequest& request)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    texts_.push_back(request.text);
    return MessageAnswer::Ok;
}

std::vector<std::string> RecordingMessageBoxes::Texts() const
{
    const std::lock_guard<std::mutex> hold(mutex_);
    return texts_;
}

namespace {

void FillRows(ResultStore& store, double value)
{
    store.temperatures.fill(value);
    store.fermiLevels.fill(value + 0.5);
    store.electronDensities.fill(value * 1e15);
    store.holeDensities.fill(value * 1e-3);
}

bool RowsHold(const ResultStore& store, double value)
{
    for (std::size_t row = 0; row < 10000; ++row) {
        if (store.temperatures[row] != value || store.fermiLevels[row] != value + 0.5
            || store.electronDensities[row] != value * 1e15 || store.holeDensities[row] != value * 1e-3)
            return false;
    }
    return true;
}

} // namespace

void SaveSet(const std::filesystem::path& folder, const std::string& number, const SetContents& contents,
             MessageBoxes& messages, ExistingSet existing)
{
    PlainMainWindow form(messages);
    form.SetEditText(Box::SampleNumber, number);
    form.SetEditText(Box::SampleName, contents.sample);
    form.SetDopingModeIndex(contents.mode);
    const auto store = std::make_unique<ResultStore>(folder);
    FillRows(*store, contents.rowValue);
    store->SaveData(form, existing);
}

std::string LoadedSet(const std::filesystem::path& folder, const std::string& number,
                      const std::vector<SetContents>& candidates)
{
    RecordingMessageBoxes messages;
    PlainMainWindow form(messages);
    form.SetEditText(Box::SampleNumber, number);
    form.SetEditText(Box::SampleName, "");
    const auto store = std::make_unique<ResultStore>(folder);
    try {
        if (!store->LoadData(form))
            return "header refused";
    } catch (const PlatformError& error) {
        return std::string("load failed: ") + error.what();
    }
    for (const std::string& text : messages.Texts())
        return "warned: " + text;
    for (const SetContents& candidate : candidates) {
        if (form.EditText(Box::SampleName) != candidate.sample)
            continue;
        if (form.DopingModeIndex() != candidate.mode)
            return "header of " + candidate.sample + " with another mode";
        if (!RowsHold(*store, candidate.rowValue))
            return "header of " + candidate.sample + " over other rows";
        return candidate.sample;
    }
    return "unknown sample '" + form.EditText(Box::SampleName) + "'";
}

} // namespace fermisim::test
