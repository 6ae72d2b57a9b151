/*
 * Defines the storage of the packed grammar model and its settings; every count starts at zero and
 * every table starts empty until the reader fills them.
 */
#include "reader/grammar.h"

#include <ostream>

int nsyms = 0;
int ntokens = 0;
int nvars = 0;
int nrules = 0;
int nitems = 0;

std::vector<int> rule_items;
std::vector<int> rule_lhs;
std::vector<int> rule_rhs;
std::vector<int16_t> rule_prec;
std::vector<uint8_t> rule_assoc;
std::vector<int> rule_prec_sym;
std::vector<int> rule_line;
int user_code_line = 0;

std::vector<SymbolName> sym_names;
std::vector<int16_t> sym_prec;
std::vector<uint8_t> sym_assoc;

int max_user_token = 0;
std::vector<int> token_map;

int start_sym = 0;
int error_token = 1;

GrammarSettings settings;

// Writes just the viewed text of the name through its string_view, with no terminator or quoting
// added.
std::ostream& operator<<(std::ostream& out, SymbolName name) {
  return out << std::string_view(name);
}
