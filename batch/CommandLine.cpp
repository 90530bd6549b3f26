#include "batch/CommandLine.h"

#include "calc/SampleParameters.h"
#include "files/measured/MeasuredFileScan.h"
#include "base/Conversions.h"
#include "base/Errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <string_view>

namespace fermisim {

namespace {

// Options of each command that take the next argument as their value, and its flags.
constexpr std::array<std::string_view, 6> RunValueOptions{"--save",    "--sample",     "--material",
                                                          "--comment", "--statistics", "--crystal"};
constexpr std::array<std::string_view, 2> RunFlags{"--csv", "--overwrite"};
constexpr std::array<std::string_view, 6> FitValueOptions{"--free",        "--from",       "--to",
                                                          "--hall-factor", "--statistics", "--crystal"};

bool TakesValue(std::string_view option)
{
    return std::ranges::find(RunValueOptions, option) != RunValueOptions.end()
           || std::ranges::find(FitValueOptions, option) != FitValueOptions.end();
}

bool AsksForHelp(const std::vector<std::string>& arguments)
{
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--help" || *argument == "-h")
            return true;
        if (TakesValue(*argument) && argument + 1 != arguments.end())
            ++argument;
    }
    return false;
}

int ParseMode(const std::string& text)
{
    if (text == "0" || text == "1" || text == "2")
        return text[0] - '0';
    throw UsageError("MODE must be 0, 1 or 2, not '" + text + "'");
}

Statistics ParseStatistics(const std::string& text)
{
    if (text == "boltzmann")
        return Statistics::Boltzmann;
    if (text == "fermi-dirac")
        return Statistics::FermiDirac;
    throw UsageError("--statistics must be boltzmann or fermi-dirac, not '" + text + "'");
}

Crystal ParseCrystal(const std::string& text)
{
    if (const std::optional<Crystal> crystal = CrystalFromName(text))
        return *crystal;
    throw UsageError("--crystal must be Si, Ge, GaAs or Si-ref, not '" + text + "'");
}

// The words of a command after its name: its operands and the options it knows, each
// option at most once.
struct CommandWords {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    std::optional<std::string> Value(std::string_view option) const
    {
        const auto found = values.find(option);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Has(std::string_view flag) const { return flags.contains(flag); }
};

CommandWords ReadCommandWords(std::vector<std::string>::const_iterator argument,
                              std::vector<std::string>::const_iterator end,
                              std::span<const std::string_view> valueOptions, std::span<const std::string_view> flags)
{
    CommandWords words;
    for (; argument != end; ++argument) {
        const std::string& word = *argument;
        if (!word.starts_with("--")) {
            words.operands.push_back(word);
            continue;
        }
        const bool isFlag = std::ranges::find(flags, word) != flags.end();
        if (!isFlag && std::ranges::find(valueOptions, word) == valueOptions.end())
            throw UsageError("unknown option '" + word + "'");
        if (!isFlag && argument + 1 == end)
            throw UsageError("option '" + word + "' needs a value");
        if (words.values.contains(word) || words.flags.contains(word))
            throw UsageError("option '" + word + "' given twice");
        if (isFlag)
            words.flags.insert(word);
        else
            words.values.emplace(word, *++argument);
    }
    return words;
}

// MODE, the texts of its edits and the carrier model (--statistics, --crystal), as run and
// fit take them: MODE is the first of the operands given, the texts follow it.
void ReadSampleWords(const CommandWords& words, std::span<const std::string> operands, BatchCommand& command)
{
    command.mode = ParseMode(operands.front());
    command.texts.assign(operands.begin() + 1, operands.end());
    if (const auto statistics = words.Value("--statistics"))
        command.model.statistics = ParseStatistics(*statistics);
    if (const auto crystal = words.Value("--crystal"))
        command.model.crystal = ParseCrystal(*crystal);
    const int expected = 2 * static_cast<int>(ImpuritiesOf(command.mode).size());
    if (static_cast<int>(command.texts.size()) != expected)
        throw UsageError("MODE " + operands.front() + " takes " + std::to_string(expected) + " texts, not "
                         + std::to_string(command.texts.size()));
}

BatchCommand ParseRun(std::vector<std::string>::const_iterator argument,
                      std::vector<std::string>::const_iterator end)
{
    const CommandWords words = ReadCommandWords(argument, end, RunValueOptions, RunFlags);
    if (words.operands.empty())
        throw UsageError("run needs MODE and the texts of its edits");

    BatchCommand command;
    command.kind = BatchCommandKind::Run;
    command.csv = words.Has("--csv");
    ReadSampleWords(words, words.operands, command);

    const auto sample = words.Value("--sample");
    const auto material = words.Value("--material");
    const auto comment = words.Value("--comment");
    const bool overwrite = words.Has("--overwrite");
    if (const auto fileNumber = words.Value("--save")) {
        command.save = SaveRequest{*fileNumber, sample, material, comment, overwrite};
    } else if (sample || material || comment || overwrite) {
        throw UsageError("--sample, --material, --comment and --overwrite need --save N");
    }
    return command;
}

// A number of an option: a temperature above 0 K or the Hall factor, finite and positive.
double ParsePositiveNumber(const std::string& option, const std::string& text, const std::string& what)
{
    const std::string refusal = option + " must be " + what + ", not '" + text + "'";
    double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const PlatformError&) {
        throw UsageError(refusal);
    }
    if (!(value > 0) || !std::isfinite(value))
        throw UsageError(refusal);
    return value;
}

std::string NamesOfMode(int mode)
{
    std::string names;
    for (const FitParameter parameter : FitParametersOf(mode))
        names += (names.empty() ? "" : ", ") + std::string(FitParameterName(mode, parameter));
    return names;
}

// --free: a comma list of the mode's parameter names, each once.
std::vector<FitParameter> ParseFreeNames(int mode, const std::optional<std::string>& list)
{
    const std::string valid = "the parameters of MODE " + std::to_string(mode) + " are " + NamesOfMode(mode);
    if (!list)
        throw UsageError("fit needs --free NAMES; " + valid);
    std::vector<FitParameter> free;
    std::size_t start = 0;
    while (start <= list->size()) {
        const std::size_t comma = std::min(list->find(',', start), list->size());
        const std::string name = list->substr(start, comma - start);
        const std::optional<FitParameter> parameter = FitParameterFromName(mode, name);
        if (name.empty())
            throw UsageError("--free needs names separated by single commas; " + valid);
        if (!parameter)
            throw UsageError("--free names '" + name + "', which is no parameter of MODE " + std::to_string(mode)
                             + "; " + valid);
        if (std::ranges::find(free, *parameter) != free.end())
            throw UsageError("--free names '" + name + "' twice; " + valid);
        free.push_back(*parameter);
        start = comma + 1;
    }
    return free;
}

BatchCommand ParseFit(std::vector<std::string>::const_iterator argument,
                      std::vector<std::string>::const_iterator end)
{
    const CommandWords words = ReadCommandWords(argument, end, FitValueOptions, {});
    if (words.operands.size() < 2)
        throw UsageError("fit needs FILE, MODE and the texts of its edits");

    BatchCommand command;
    command.kind = BatchCommandKind::Fit;
    ReadSampleWords(words, std::span(words.operands).subspan(1), command);
    FitOptions fit;
    fit.measuredFile = words.operands.front();
    fit.free = ParseFreeNames(command.mode, words.Value("--free"));
    if (const auto from = words.Value("--from"))
        fit.fromK = ParsePositiveNumber("--from", *from, "a temperature above 0 K");
    if (const auto to = words.Value("--to"))
        fit.toK = ParsePositiveNumber("--to", *to, "a temperature above 0 K");
    if (fit.fromK && fit.toK && *fit.fromK > *fit.toK)
        throw UsageError("--from " + *words.Value("--from") + " K lies above --to " + *words.Value("--to") + " K");
    if (const auto factor = words.Value("--hall-factor"))
        fit.hallFactor = ParsePositiveNumber("--hall-factor", *factor, "a positive number");
    command.fit = fit;
    return command;
}

BatchCommand ParseShow(std::vector<std::string>::const_iterator argument,
                       std::vector<std::string>::const_iterator end)
{
    constexpr std::array<std::string_view, 1> showFlags{"--csv"};
    const CommandWords words = ReadCommandWords(argument, end, {}, showFlags);
    if (words.operands.size() != 1)
        throw UsageError("show takes one file number N, not " + std::to_string(words.operands.size()) + " operands");

    BatchCommand command;
    command.kind = BatchCommandKind::Show;
    command.fileNumber = words.operands.front();
    command.csv = words.Has("--csv");
    return command;
}

BatchCommand ParseCheck(std::vector<std::string>::const_iterator argument,
                        std::vector<std::string>::const_iterator end)
{
    std::vector<std::string> operands;
    BatchCommand command;
    command.kind = BatchCommandKind::Check;
    for (; argument != end; ++argument) {
        const CheckAction action = *argument == "--recover"    ? CheckAction::Recover
                                 : *argument == "--set-aside" ? CheckAction::SetAside
                                                              : CheckAction::Report;
        if (action != CheckAction::Report) {
            if (command.checkAction != CheckAction::Report)
                throw UsageError("check takes one of --recover and --set-aside");
            command.checkAction = action;
        } else if (argument->starts_with("--")) {
            throw UsageError("unknown option '" + *argument + "'");
        } else {
            operands.push_back(*argument);
        }
    }
    if (operands.size() != 1)
        throw UsageError("check takes one file number N, not " + std::to_string(operands.size()) + " operands");
    command.fileNumber = operands.front();
    return command;
}

} // namespace

std::string UsageText()
{
    // The carrier model's options, as run and fit take them.
    const std::string modelOptions = "           [--statistics boltzmann|fermi-dirac] [--crystal Si|Ge|GaAs|Si-ref]\n";
    return "usage: fermisim-batch run MODE TEXT...\n" + modelOptions
           + "           [--save N [--sample TEXT] [--material TEXT] [--comment TEXT] [--overwrite]] [--csv]\n"
             "       fermisim-batch show N [--csv]\n"
             "       fermisim-batch check N [--recover | --set-aside]\n"
             "       fermisim-batch fit FILE MODE TEXT... --free NAMES [--from K] [--to K] [--hall-factor R]\n"
           + modelOptions + "       fermisim-batch --help\n";
}

std::string HelpText()
{
    return UsageText()
           + "\n"
             "run: sweeps 10 K to 1000 K in 0.1 K steps and prints the conduction type at 10 K,\n"
             "then one line per temperature: T (K), Fermi level (eV above the valence-band edge),\n"
             "electron and hole densities (cm^-3).\n"
             "  MODE 0  one donor: level (meV), density (cm^-3)\n"
             "  MODE 1  one donor and one acceptor: donor level, donor density,\n"
             "          acceptor level, acceptor density\n"
             "  MODE 2  two donors and two acceptors: donor 1 level, density, donor 2 level, density,\n"
             "          acceptor 1 level, density, acceptor 2 level, density\n"
             "\n"
             "  --statistics S   carrier statistics: boltzmann (the default) or fermi-dirac\n"
             "  --crystal C      crystal constants: Si (the default), Ge, GaAs, or Si-ref: silicon with\n"
             "                   the CODATA 2018 constants and published Eg(T) and masses, for\n"
             "                   comparison with measured data (its levels and Ef in its own eV)\n"
             "  --save N         after printing the rows, also writes them as result set N into the\n"
             "                   folder data of the working folder, as the desktop program's save does:\n"
             "                   data/dataN_00.dat and data/dataN_1.dat .. data/dataN_10.dat, Shift-JIS.\n"
             "                   N must be an integer from 0 to 10; it names the files as typed, so 05\n"
             "                   writes data05_00.dat. The folder data is not created.\n"
             "  --sample TEXT    sample name of the set (default: the desktop program's design text)\n"
             "  --material TEXT  material of the set\n"
             "  --comment TEXT   comment of the set\n"
             "                   (each is one line: a text with a line break or another control\n"
             "                   character is refused before anything is printed or written)\n"
             "  --overwrite      replaces an existing set N; without it an existing set is left alone\n"
             "  --csv            prints the rows as CSV instead, as the desktop program's charts export\n"
             "                   them: a header line naming each column with its unit, then per row\n"
             "                   the result's name, T (K), 1000/T (1/K), Ef (eV), n and p (cm^-3)\n"
             "  The rows are always printed first; the exit status then tells whether the save was done.\n"
             "  Output that cannot be written (e.g. after \"| head\") does not stop the save; the exit\n"
             "  status is then 1.\n"
             "  Messages of the save, its completion message included, go to standard error.\n"
             "\n"
             "show: reads result set N from the folder data as the desktop program's load does and\n"
             "prints it in run's form: the conduction type stored with it, then rows 10 K to 1000 K.\n"
             "N must be an integer from 0 to 10 (an empty N is 0); like the save and the desktop load,\n"
             "show reads the set named by N as typed, so show 05 reads data05_00.dat.\n"
             "Warnings about damaged data files go to standard error; the rows are still printed.\n"
             "  --csv            prints the rows as CSV, as for run, named by the set's sample and number\n"
             "\n"
             "check: reports what stands on disk of result set N, changing nothing: each of its eleven\n"
             "files, its commit journal (data/dataN.journal, left by a save that was interrupted) and\n"
             "the temporaries and backups such saves left. A journal names only the set's own files; one\n"
             "that names anything else is damaged and is never acted on.\n"
             "  --recover        finishes or undoes the interrupted save as its journal records, as the\n"
             "                   next save, load or preview of the set would\n"
             "  --set-aside      moves the journal aside as data/dataN.journal.aside-..., so that the set\n"
             "                   is loaded and saved again as its files stand\n"
             "\n"
             "fit: fits impurity levels and densities of MODE to the carrier densities measured in FILE,\n"
             "starting from the texts given as for run, and prints CSV: the line\n"
             "\"parameter,value,standard error,unit\", then one line per free parameter in the order\n"
             "named, the unit meV or cm^-3; a parameter the data cannot fix reads \"undetermined\" in\n"
             "both its value and its standard error, and standard error says why. Points outside 10 K\n"
             "to 1000 K are left out. The reduced chi-square, the points used and the iterations go to\n"
             "standard error.\n"
             "FILE is a table (comma, semicolon, tab or blank separated, UTF-8 or Shift-JIS, lines\n"
             "starting with # or % are comments); a header names the columns T (K), n or p (cm^-3) or\n"
             "R_H (cm^3/C) and their uncertainty; without one the columns are T, n and the uncertainty.\n"
             "A FILE of more than "
           + std::to_string(MeasuredRowLimit) + " rows of data is refused.\n"
             "  --free NAMES     comma list of the parameters to fit, each once: Ed,Nd (MODE 0);\n"
             "                   Ed,Nd,Ea,Na (MODE 1); Ed1,Nd1,Ed2,Nd2,Ea1,Na1,Ea2,Na2 (MODE 2)\n"
             "  --from K, --to K the temperatures of the points taken, both ends included\n"
             "  --hall-factor R  Hall factor r > 0 of an R_H column: density r/(e|R_H|) (default 1)\n"
             "  --statistics S, --crystal C   the carrier model, as for run\n"
             "\n"
             "exit status: 0 done; 1 a text the calculation refused, a refused file number, an\n"
             "existing set without --overwrite, a text with a control character,\n"
             "a failed save, a missing or refused set to show, a set that check finds in need of\n"
             "attention or could not clear, a file of measurements that cannot be read,\n"
             "or output that could not be written; 2 a wrong command line; 3 a fit that gave no\n"
             "values (too few points in the range, a start outside the band gap, a measured carrier\n"
             "no impurity of MODE gives, no convergence, or no free parameter determined).\n";
}

BatchCommand ParseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError("no command given");
    if (AsksForHelp(arguments))
        return {};
    const std::string& word = arguments.front();
    if (word == "run")
        return ParseRun(arguments.begin() + 1, arguments.end());
    if (word == "show")
        return ParseShow(arguments.begin() + 1, arguments.end());
    if (word == "check")
        return ParseCheck(arguments.begin() + 1, arguments.end());
    if (word == "fit")
        return ParseFit(arguments.begin() + 1, arguments.end());
    throw UsageError("unknown command '" + word + "'");
}

} // namespace fermisim
