#include "reader/grammar.h"

int nsyms = 0;
int ntokens = 0;
int nvars = 0;
int nrules = 0;
int nitems = 0;

std::vector<int16_t> rule_items;
std::vector<int16_t> rule_lhs;
std::vector<int16_t> rule_rhs;
std::vector<int16_t> rule_prec;
std::vector<int16_t> rule_assoc;
std::vector<int16_t> rule_prec_sym;
std::vector<int> rule_line;

std::vector<std::string> sym_names;
std::vector<int16_t> sym_prec;
std::vector<int16_t> sym_assoc;

int max_user_token = 0;
std::vector<int16_t> token_map;

int start_sym = 0;
int error_token = 1;

GrammarSettings settings;
