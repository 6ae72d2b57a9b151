// Where an installed pelko++ finds its skeletons when no option or variable names them.
#pragma once

#include <string>

// The skeleton to open in place of the compiled-in default path: that path when the file
// exists; else the file of the same name in the skeleton directory of the installation the
// running program belongs to (<prefix>/bin/pelko++ reads <prefix>/share/pelko/), when that
// exists; else the compiled-in path again, so that the failed open names it.
std::string default_skeleton(const char* compiled_in);
// The same for a program that lives at executable.
std::string default_skeleton(const std::string& compiled_in, const std::string& executable);
