// The tables that describe the grammar itself: limit macros, token translation, rule
// right-hand sides, lines, symbol names, left-hand sides and lengths.
#pragma once

void emit_grammar_tables();
