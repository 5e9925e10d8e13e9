#pragma once
// What only tests read of the runtime; the program and the framework's other headers never
// include this.

#include <string>
#include <vector>

// The file types registered now, in the order of their registration, each as what it handed over:
// its `Name`, `MacCreator`, `MacType`, `Extensions` and `UTI`.
std::vector<std::vector<std::string>> RegisteredFileTypes();
