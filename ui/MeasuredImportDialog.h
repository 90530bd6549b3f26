#pragma once
// The import of a file of measured carrier densities: its first rows under its header, one
// choice a role (the temperature column, the density column and what it holds, the
// uncertainty column or none, the Hall factor for a Hall coefficient), the problems that
// choice meets in the file, and OK / キャンセル. Every change of the choice reads the file's
// text again, so the problems and the count of points always belong to the boxes as they
// stand. OK is enabled only while the choice gives points. Enter is OK, Escape cancels.

#include "files/measured/MeasuredDataFile.h"
#include "files/measured/MeasuredFileScan.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class MeasuredImportDialog;
}

namespace fermisim {

class MessageBoxes;

class MeasuredImportDialog : public QDialog {
    Q_OBJECT

public:
    // Owner of the dialog's message boxes.
    static constexpr const char* WindowName = "measuredImportDialog";

    // The scan of the file (ScanMeasuredFile refuses what is no readable table before a
    // dialog opens). The boxes start at the choice the guessed column roles suggest.
    MeasuredImportDialog(MeasuredFileScan scan, MessageBoxes& messages, QWidget* parent = nullptr);
    ~MeasuredImportDialog() override;

    // The choice the boxes show.
    MeasuredColumns Columns() const;

    // The series that choice reads (one series); empty while it gives no point. After OK,
    // the series to import.
    const std::vector<MeasuredSeries>& Series() const;

private:
    void FillPreview();
    void FillColumnBoxes();
    void ShowChoice(const MeasuredColumns& columns);
    void ReadChoice();

    std::unique_ptr<Ui::MeasuredImportDialog> ui_;
    MessageBoxes& messages_;
    MeasuredFileScan scan_;
    MeasuredReading reading_;
};

} // namespace fermisim
