#include "reader/naming.h"

std::string parser_name = "parse";
