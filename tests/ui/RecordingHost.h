#pragma once
// The main window as the save dialog sees it: plain boxes, a result to save, the result
// store of the test's working folder, and a record of every save and load the dialog asked
// for. A save writes the result under the boxes' texts as the main window's save does; the
// message the main window shows after it is the main window's, tested with the window.

#include "calc/SweepResult.h"
#include "files/resultset/ResultStore.h"
#include "support/PlainMainWindow.h"
#include "ui/ResultSetHost.h"
#include "ui/SampleInput.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fermisim {

class RecordingHost : public ResultSetHost {
public:
    // The moment a save or load ran: the sample number it used, what the user saw and, for
    // a save, whether it was to replace an existing set.
    struct Call {
        std::string sampleNumber;
        bool mainWindowEnabled;
        bool dialogVisible;
        ExistingSet existing = ExistingSet::Replace;
    };

    explicit RecordingHost(ResultStore& store) : store_(store) {}

    MainWindowView& View() override { return view; }

    std::filesystem::path WorkingFolder() const override { return store_.workingFolder; }

    void SaveResults(ExistingSet existing) override
    {
        Call call = Now();
        call.existing = existing;
        saves.push_back(call);
        if (beforeSave)
            beforeSave();
        store_.SaveData(HeaderOfBoxes(view, result.model), result.rows, existing);
    }

    void LoadResults() override { loads.push_back(Now()); }

    void DialogClosing() override { enabled = true; }

    PlainMainWindow view;
    // What a save writes; without rows the data files hold zeros.
    SweepResult result;
    bool enabled = true;
    const QWidget* dialog = nullptr;
    // Runs at the start of every save, before the set's lock is taken: another program's
    // save that gets there first, for instance.
    std::function<void()> beforeSave;
    std::vector<Call> saves;
    std::vector<Call> loads;

private:
    Call Now() const { return {view.EditText(Box::SampleNumber), enabled, dialog != nullptr && dialog->isVisible()}; }

    ResultStore& store_;
};

} // namespace fermisim
