#pragma once
// The options file option/option.DAT under the working folder and its value: the start
// mode, the drawing choice and the two permission ticks.

#include <filesystem>
#include <optional>
#include <string>

namespace fermisim {

struct Options {
    // The doping mode selected at start (-1 none, 0..2) and the drawing choice (0 draws when
    // a run ends, 1 on request), as radio-group items; a window limits them to its items.
    int startMode = 0;
    int autoDraw = 0;
    bool changeSampleNumberAndName = true;
    bool writeComment = true;
};

// Why the options file was not taken: a file the program cannot use (a number beyond the
// range of a double among them, named with its line), or a line that is no number. The
// message is the one the user sees.
struct OptionsProblem {
    enum class Kind { File, NotANumber };
    Kind kind;
    std::string text;
};

// What a read of the options file gives: the options (the design values when there is a
// problem) and the problem, if any.
struct OptionsReading {
    Options options;
    std::optional<OptionsProblem> problem;
};

// Reads the options file of the working folder; a file that cannot be used gives the
// design values and the problem.
OptionsReading ReadOptionsFile(const std::filesystem::path& workingFolder);

// Writes the options file of the working folder all or nothing; FileError names the file
// and the cause.
void WriteOptionsFile(const std::filesystem::path& workingFolder, const Options& options);

} // namespace fermisim
