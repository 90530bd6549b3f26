#pragma once
// Result sets as values for the file tests: the header of the texts the program starts with,
// one line's text in a header, a header in words for comparing two, and rows.

#include "calc/SweepResult.h"
#include "files/resultset/HeaderText.h"

#include <string>
#include <vector>

namespace fermisim::test {

// The header of the texts the program starts with in this doping mode (the fixtures' design
// headers): number "0" unless another is given, its sample name, material and comment, the
// mode's parameter texts and "不 明".
ResultHeader DesignHeader(int mode = 0);
ResultHeader DesignHeader(int mode, const std::string& number);

// The place of a line's text in a header: an identification line, the conduction type, or a
// level or density of an impurity of the header's mode (the parameter list grows to reach
// it). An impurity the mode lacks has no place there: std::out_of_range.
std::string& LineText(ResultHeader& header, HeaderLine line, Impurity impurity = Impurity::Donor1);
const std::string& LineText(const ResultHeader& header, HeaderLine line, Impurity impurity = Impurity::Donor1);

// Every part of a header on one line, so that two headers compare with a readable difference.
std::string HeaderInWords(const ResultHeader& header);

// `count` rows that each hold these four values, 1000/T formed from the temperature as a
// load forms it.
std::vector<ResultRow> UniformRows(double temperature, double fermiLevel, double electronDensity, double holeDensity,
                                   int count = SweepPointCount);

} // namespace fermisim::test
