// Prints what Calculate gives for a count and an error rate (the arguments) and the p values on
// standard input: the report as the program writes it, or its messages, one a line, on standard
// error with a non-zero status. The end-to-end tests compare the window's report with it.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>

#include "calculator/CalculateReport.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " COUNT ERROR-RATE < P-VALUES\n";
        return 2;
    }
    std::string pValues{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::replace(pValues.begin(), pValues.end(), '\n', '\r'); // the program's lines end in CR
    const CalculationOutcome outcome = CalculateReport(argv[1], argv[2], pValues);
    if (!outcome.report) {
        for (const std::string& message : outcome.messages) std::cerr << message << '\n';
        return 1;
    }
    std::cout << *outcome.report;
    return 0;
}
