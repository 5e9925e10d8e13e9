#pragma once
// What only tests and benchmarks use of the framework; the program never includes this.

#include <string_view>

// `Picture::_OpenFromApp` reads from `folder` instead of searching beside the executable;
// "" restores the search.
void SetResourcesFolder(std::string_view folder);
