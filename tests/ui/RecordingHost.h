#pragma once
// The main window as the save and load dialogs see it: plain boxes, a real result store in
// the test's working folder, and a record of every save and load a dialog asked for.

#include "files/ResultStore.h"
#include "platform/PlainMainWindow.h"
#include "ui/ResultSetHost.h"

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace fermisim {

class RecordingHost : public ResultSetHost {
public:
    // The moment a save or load ran: the sample number it used and what the user saw.
    struct Call {
        std::string sampleNumber;
        bool mainWindowEnabled;
        bool dialogVisible;
    };

    RecordingHost(MessageBoxes& messages, ResultStore& store) : view(messages), store_(store) {}

    MainWindowView& View() override { return view; }

    std::filesystem::path WorkingFolder() const override { return store_.workingFolder; }

    void SaveResults() override
    {
        saves.push_back(Now());
        store_.SaveData(view);
    }

    void LoadResults() override
    {
        loads.push_back(Now());
        store_.LoadData(view);
    }

    void DialogClosing() override { enabled = true; }

    PlainMainWindow view;
    bool enabled = true;
    const QWidget* dialog = nullptr;
    std::vector<Call> saves;
    std::vector<Call> loads;

private:
    Call Now() const { return {view.EditText(Box::SampleNumber), enabled, dialog != nullptr && dialog->isVisible()}; }

    ResultStore& store_;
};

} // namespace fermisim
