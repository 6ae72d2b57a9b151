// The parser's name, carried by every macro the generator writes (YY_name_WORD).
#pragma once

#include <string>

// "parse" unless %name says otherwise.
extern std::string parser_name;
