#pragma once
// Result sets as values for the file tests: the header a save of the window's design texts
// writes, one box's text in a header, a header in words for comparing two, and rows.

#include "calc/SweepResult.h"
#include "files/resultset/HeaderText.h"

#include <string>
#include <vector>

namespace fermisim::test {

// The header of the main window's boxes at their design texts in this doping mode: number
// "0" unless another is given, the design sample name, material and comment, the mode's
// parameter texts and "不 明".
ResultHeader DesignHeader(int mode = 0);
ResultHeader DesignHeader(int mode, const std::string& number);

// The place of a box's text in a header: an identification box, the conduction type, or a
// parameter box of the header's mode (the parameter list grows to reach it). A parameter
// box of another mode has no place there: std::out_of_range.
std::string& BoxText(ResultHeader& header, Box box);
const std::string& BoxText(const ResultHeader& header, Box box);

// Every part of a header on one line, so that two headers compare with a readable difference.
std::string HeaderInWords(const ResultHeader& header);

// `count` rows that each hold these four values, 1000/T formed from the temperature as a
// load forms it.
std::vector<ResultRow> UniformRows(double temperature, double fermiLevel, double electronDensity, double holeDensity,
                                   int count = SweepPointCount);

} // namespace fermisim::test
