// What the declarations and the rules sections share while one grammar is read. Only the
// reader's own modules include this; read_grammar_file starts it afresh on every call.
#pragma once

#include <string>

#include "reader/symbols.h"

struct ReaderState {
  bool start_declared = false;     // %start has been read
  Symbol* chosen_start = nullptr;  // %start's symbol, else the first rule's left side
  int last_precedence = 0;         // the last precedence level handed out; levels count from 1
  bool union_seen = false;         // %union has been read: untyped $n are then warned about
  Symbol* error_symbol = nullptr;  // the predefined token "error"
  // The grammar's name as #line directives quote it; every action's case names it.
  std::string quoted_input_path;
};
extern ReaderState reader_state;
