#pragma once
// The command line of fermisim-batch: a command word, its operands and options. Arguments
// that start with "--" are options; everything else is an operand, so a negative level
// such as "-39" is an ordinary text.

#include <stdexcept>
#include <string>
#include <vector>

namespace fermisim {

// A command line that names no known command or has the wrong operands (exit status 2).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BatchCommandKind { Help, Run };

struct BatchCommand {
    BatchCommandKind kind = BatchCommandKind::Help;
    // run: the doping mode 0..2 and the texts of that mode's edits, in edit order.
    int mode = 0;
    std::vector<std::string> texts;
};

// The edits a doping mode reads: the first edit number and how many follow it
// (mode 0: Edit1, Edit2; mode 1: Edit3..Edit6; mode 2: Edit7..Edit14).
struct ModeEdits {
    int first;
    int count;
};

inline ModeEdits EditsOfMode(int mode)
{
    constexpr ModeEdits edits[] = {{1, 2}, {3, 4}, {7, 8}};
    return edits[mode];
}

// The two forms of the command line, shown after a usage error.
inline std::string UsageText()
{
    return "usage: fermisim-batch run MODE TEXT...\n"
           "       fermisim-batch --help\n";
}

inline std::string HelpText()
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
             "          acceptor 1 level, density, acceptor 2 level, density\n";
}

namespace detail {

inline int ParseMode(const std::string& text)
{
    if (text == "0" || text == "1" || text == "2")
        return text[0] - '0';
    throw UsageError("MODE must be 0, 1 or 2, not '" + text + "'");
}

inline BatchCommand ParseRun(std::vector<std::string>::const_iterator argument,
                             std::vector<std::string>::const_iterator end)
{
    std::vector<std::string> operands;
    for (; argument != end; ++argument) {
        if (argument->starts_with("--"))
            throw UsageError("unknown option '" + *argument + "'");
        operands.push_back(*argument);
    }
    if (operands.empty())
        throw UsageError("run needs MODE and the texts of its edits");

    BatchCommand command;
    command.kind = BatchCommandKind::Run;
    command.mode = ParseMode(operands.front());
    command.texts.assign(operands.begin() + 1, operands.end());
    const int expected = EditsOfMode(command.mode).count;
    if (static_cast<int>(command.texts.size()) != expected)
        throw UsageError("MODE " + operands.front() + " takes " + std::to_string(expected)
                         + " texts, not " + std::to_string(command.texts.size()));
    return command;
}

} // namespace detail

// The arguments after the program name; --help anywhere asks for the usage text.
// Throws UsageError naming what is wrong.
inline BatchCommand ParseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError("no command given");
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return {};
    }
    const std::string& word = arguments.front();
    if (word == "run")
        return detail::ParseRun(arguments.begin() + 1, arguments.end());
    throw UsageError("unknown command '" + word + "'");
}

} // namespace fermisim
