// The grammar model: the packed grammar that every stage after the reader reads.
// number_symbols and flatten_rules build it; remove_useless_symbols rewrites it once;
// everything later only reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Symbols, user token numbers, rules, items and states are held as int (precedence levels
// in 16 bits), but the generated tables are 16-bit: no count or number may pass this.
inline constexpr int kMaxModelNumber = 32767;
// With %define LARGE_TABLES the tables take 32-bit numbers, and symbols, rules, items,
// states, gotos and table slots may number up to this: 2^30 - 1, so that the sum of two
// such numbers, a base plus a key, still fits an int. Declared user token numbers and
// precedence levels keep kMaxModelNumber as their limit.
inline constexpr int kMaxLargeModelNumber = (1 << 30) - 1;
// The table entry that stands for no action (YYFLAG in the parser): an error that overrides
// a state's default, or the base of a row without entries. It lies below every real entry
// while rules, tokens and states number at most kMaxModelNumber ...
inline constexpr int kNoAction = -32768;
// ... and this one below every entry a table can hold in LARGE_TABLES mode.
inline constexpr int kLargeNoAction = -(1 << 30);
// "$illegal.", the token to which token_map sends every user number that no token has.
inline constexpr int kIllegalToken = 2;

// Associativity codes of symbols and rules.
enum : int { ASSOC_NONE = 0, ASSOC_RIGHT = 1, ASSOC_LEFT = 2, ASSOC_NONASSOC = 3 };

// Symbols: tokens 0 .. ntokens-1 (0 "$" end of input, 1 "error", 2 "$illegal."),
// nonterminals ntokens .. nsyms-1.
extern int nsyms;    // symbols, "$" included; counts up from 1 while the grammar is read
extern int ntokens;  // tokens, "$" included
extern int nvars;    // nonterminals: nsyms = ntokens + nvars
extern int nrules;   // rules, numbered 1 .. nrules
extern int nitems;   // entries of rule_items before its final 0

// For each rule in number order its right-hand-side symbols, then -rule; a final 0.
// An item is an index into this array, the dot standing before the entry there.
extern std::vector<int> rule_items;
// Per rule, indexed 1 .. nrules (entry 0 unused):
extern std::vector<int> rule_lhs;        // left-hand side; -1 once removed as useless
extern std::vector<int> rule_rhs;        // index in rule_items of the rule's first item
extern std::vector<int16_t> rule_prec;   // precedence level, 0 for none
extern std::vector<uint8_t> rule_assoc;  // associativity code
extern std::vector<int> rule_prec_sym;   // symbol named by %prec, 0 for none
// Grammar line of each rule, indexed by the order in which rules were begun (which
// differs from the rule number around mid-rule actions).
extern std::vector<int> rule_line;
// The grammar line of the second "%%" (or of the end of the file), where the user code that
// follows it begins.
extern int user_code_line;

// A symbol's name as written, viewed where the symbol table stored it with a NUL after it;
// that text lives until the next grammar is read. Names are views rather than strings of
// their own because a grammar may have tens of thousands of symbols, and a string for each
// cost as much as the rest of packing.
class SymbolName {
 public:
  SymbolName() = default;  // the empty name
  // text must be followed by a NUL and outlive the grammar model
  explicit SymbolName(std::string_view text) : text_(text) {}

  const char* c_str() const { return text_.data(); }
  const char* data() const { return text_.data(); }
  size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](size_t i) const { return text_[i]; }
  operator std::string_view() const { return text_; }

  friend bool operator==(SymbolName name, std::string_view text) { return name.text_ == text; }
  friend std::string operator+(SymbolName name, std::string_view text) {
    return std::string(name.text_).append(text);
  }
  friend std::string operator+(std::string text, SymbolName name) {
    return std::move(text.append(name.text_));
  }
  friend std::string operator+(const char* text, SymbolName name) {
    return std::string(text).append(name.text_);
  }
  friend std::ostream& operator<<(std::ostream& out, SymbolName name);

 private:
  std::string_view text_ = "";
};

// Per symbol:
extern std::vector<SymbolName> sym_names;  // nsyms + 1 entries, the last one empty
extern std::vector<int16_t> sym_prec;      // precedence level, 0 for none
extern std::vector<uint8_t> sym_assoc;     // associativity code

// User token number -> internal token number; kIllegalToken where no token has it.
extern int max_user_token;          // largest user number, at least 256
extern std::vector<int> token_map;  // max_user_token + 1 entries

extern int start_sym;    // always a nonterminal
extern int error_token;  // always 1

// What the grammar's declarations and actions settle for the generated parser. Each read
// starts from these defaults; only the reader writes them, the output stages read them.
struct GrammarSettings {
  std::string parser_name = "parse";  // %name: the word in every YY_name_WORD macro
  bool pure_parser_flag = false;      // %pure_parser: the parser file defines YY_name_PURE
  bool semantic_parser_flag = false;  // %semantic_parser: guards and the semantic skeleton
  bool locations_used = false;        // an action or guard used @n: the parser keeps locations
  int expected_sr_conflicts = 0;      // %expect: shift/reduce conflicts the author expects
  bool large_tables = false;          // %define LARGE_TABLES: 32-bit tables and limits
};
extern GrammarSettings settings;

// The most symbols, rules, items, states, gotos and table slots this grammar may have.
inline int model_limit() {
  return settings.large_tables ? kMaxLargeModelNumber : kMaxModelNumber;
}
