#pragma once
// The result store: the stored copy of the result table, result sets on disk
// (a header file and ten data files in Shift-JIS) and the options file.

#include "calc/FermiCalculation.h"
#include "base/Errors.h"

#include <array>
#include <filesystem>
#include <utility>

namespace fermisim {

class MainWindowView;

// What a save does when a set already stands under its number: keep it and write nothing,
// or replace it.
enum class ExistingSet { Keep, Replace };

// A save that was to keep an existing set found one under its number once it held the
// set's lock: another program or window saved there after the caller last looked.
// Nothing was written.
class ResultSetExists : public FileError {
public:
    explicit ResultSetExists(const std::filesystem::path& header)
        : FileError(header.string() + " already exists"), headerFile(header)
    {
    }

    std::filesystem::path headerFile;
};

class ResultStore {
public:
    // Paths are relative to the working folder: data/ for result sets, option/ for options.
    explicit ResultStore(std::filesystem::path folder = ".") : workingFolder(std::move(folder)) {}

    // Writes the result set named by the sample-number box from the main window's boxes and
    // the stored table, then shows "saveが終了しました". The save is all or nothing under the
    // set's lock (ResultSetAccess, WriteFileSet): on failure a FileError names the file and
    // the cause, and the previous set of that number is what stays. A box text that the
    // file cannot hold throws FileError naming the box, before anything is written.
    // With ExistingSet::Keep the number is looked at under the lock, so that of several
    // programs saving one new number at once exactly one writes it; the others throw
    // ResultSetExists and write nothing.
    void SaveData(MainWindowView& form, ExistingSet existing = ExistingSet::Replace);

    // Reads the result set named by the sample-number box back into the main window's boxes
    // and the stored table, under the set's lock. Returns false when the header was refused
    // (another kind of file): nothing changed. Data files that were missing, short or
    // damaged, that held more than a save writes, and result files with CR-only line ends
    // are listed in one message.
    bool LoadData(MainWindowView& form);

    // Options file option/option.DAT: the start mode, the drawing choice and the two ticks.
    void ReadOptions(MainWindowView& form);
    void WriteOptions(MainWindowView& form);

    // Stored result table, columns in the order of a data-file line.
    std::array<double, RowCapacity> temperatures{};       // K
    std::array<double, RowCapacity> fermiLevels{};        // eV
    std::array<double, RowCapacity> electronDensities{};  // cm^-3
    std::array<double, RowCapacity> holeDensities{};      // cm^-3

    // A run or a load has filled the table: its first row is the sweep's 10 K point.
    bool HoldsResult() const { return temperatures[0] != 0; }

    // The carrier model of the rows in the table: of the run they came from, or as a
    // loaded set records it.
    CarrierModel model;

    std::filesystem::path workingFolder;
};

} // namespace fermisim
