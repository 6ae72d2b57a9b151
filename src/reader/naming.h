// The parser's name, carried by every macro the generator writes (YY_name_WORD), and
// the declarations that concern the generated files as a whole: %name, %define and
// %header{.
#pragma once

#include <string>

// Set by %name, or once the default has been used in generated text; %name is then
// an error.
extern bool parser_name_fixed;

// Leaves the name open to %name again. Called at the start of every read.
void naming_init();
// With a name: %name (an error once the name is fixed). With null: fixes the current
// name, telling the user when it is the default that gets fixed.
void assign_parser_name(const char* name);
// Letters, digits and underscores after blanks and comments; more than 64 are cut to 64
// with a notice. May be empty.
std::string read_plain_name();

// %name word
void declare_name();
// %define WORD text to the end of the line, a backslash before the newline continuing it
void copy_define();
// %header{ text %}, copied to the parser file and, with -d, the header
void copy_header_block();
