#pragma once
// The result store: result sets on disk (a header file and ten data files in Shift-JIS)
// under one working folder. It takes and gives values and reports what it
// found; showing any of it is the caller's part.

#include "calc/SweepResult.h"
#include "files/resultset/HeaderText.h"
#include "base/Errors.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fermisim {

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

// A data file that did not read as the writer makes it, with what was wrong in words.
// rowsFilled: some of its rows could not be read and took the value read before them.
struct FileProblem {
    std::string fileName;
    std::string what;
    bool rowsFilled = true;
};

// A result set as a load found it.
struct LoadedSet {
    // NotAHeader: line 1 of the header file is not a header's; nothing else was read.
    HeaderReading reading = HeaderReading::NotAHeader;
    // The header's texts; after a headerFault, those of the lines before the faulty one.
    ResultHeader header;
    // A number line of the header that is no number: its conversion error. No data file
    // was read. With `reading` Read the fault came after the identification lines, whose
    // texts are in `header`; with NotAHeader it was line 1 itself.
    std::exception_ptr headerFault;
    // SweepPointCount rows, 1000/T formed from the stored temperature.
    std::vector<ResultRow> rows;
    // The stored rows after a sweep's (the last 99 lines of data file 10), as read: no run
    // writes them, so a later save writes them back unchanged.
    std::vector<ResultRow> rowsAfterSweep;
    // An interrupted save of the set that could not be put right, in words.
    std::optional<std::string> setProblem;
    // The files that did not read as written, in file order (the header file first).
    std::vector<FileProblem> problems;

    // The warning a load shows: the set's problem, then the files' problems; empty when
    // there is nothing to report.
    std::string Warning() const;
};

class ResultStore {
public:
    // Paths are relative to the working folder: data/ for result sets.
    explicit ResultStore(std::filesystem::path folder = ".") : workingFolder(std::move(folder)) {}

    // Writes the result set named by the header's number text: the header, the rows and
    // after the sweep's rows those of rowsAfterSweep, a thousand to a data file (ten files:
    // lines after the last row hold zeros). The save
    // is all or nothing under the set's lock (ResultSetAccess, WriteFileSet): on failure a
    // FileError names the file and the cause, and the previous set of that number is what
    // stays. A header text that the file cannot hold throws HeaderTextRefused, before
    // anything is written. With ExistingSet::Keep the number is looked at under the lock, so
    // that of several programs saving one new number at once exactly one writes it; the
    // others throw ResultSetExists and write nothing.
    void SaveData(const ResultHeader& header, const std::vector<ResultRow>& rows,
                  ExistingSet existing = ExistingSet::Replace, const std::vector<ResultRow>& rowsAfterSweep = {}) const;

    // Reads the result set of this number text under the set's lock. Data files that were
    // missing, short or damaged, that held more than a save writes, and result files with
    // CR-only line ends are reported in the value, as is an interrupted save that could not
    // be put right.
    LoadedSet LoadData(const std::string& numberText) const;

    std::filesystem::path workingFolder;
};

} // namespace fermisim
