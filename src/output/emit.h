// The end of the parser file: tables, the action switch and the grammar's user code.
#pragma once

void emit_parser();
