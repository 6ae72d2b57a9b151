#include "reader/actions.h"

#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "output/number_list.h"
#include "reader/copying.h"
#include "reader/grammar.h"
#include "reader/lexer.h"
#include "reader/reader_state.h"

namespace {

// The rule an action belongs to: its left side and the elements read so far. An element
// is gathered the first time a $n reaches it, so that an action costs the highest n it
// names, not the number of its references: an action full of references to the end of a
// long rule stays linear, and so does a long rule of mid-rule actions that name $1.
class RuleElements {
 public:
  explicit RuleElements(const RuleElement* head) : head_(head), last_(head) {}

  const std::string& lhs_name() const { return head_->symbol->name; }

  // The value type of element n (0 is the left side). Only the elements read so far can
  // be named.
  const std::optional<std::string>& value_type_at(long long n) {
    if (n < 0) fatal_error("invalid $ value");
    if (n == 0) return head_->symbol->value_type;
    while (static_cast<long long>(symbols_.size()) < n) {
      last_ = last_->next;
      if (last_ == nullptr || last_->symbol == nullptr) fatal_error("invalid $ value");
      symbols_.push_back(last_->symbol);
    }
    return symbols_[n - 1]->value_type;
  }

 private:
  const RuleElement* head_;
  const RuleElement* last_;             // the last element gathered
  std::vector<const Symbol*> symbols_;  // the right-hand-side elements gathered so far
};

// An optionally negative decimal number that begins with c, already read; no digits give 0.
long long scan_signed(int c) {
  bool negative = c == '-';
  if (negative) c = read_char();
  long long value = 0;
  int leading_zeros = 0;
  // The digits as written, for the message; they are the leading zeros and the value until
  // it grows too large, so the text is made only then.
  std::string digits;
  for (; is_digit(c); c = read_char()) {
    if (value > INT_MAX) {
      digits += static_cast<char>(c);
      continue;
    }
    if (value == 0 && c == '0') ++leading_zeros;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) digits = std::string(leading_zeros, '0') + std::to_string(value);
  }
  unread_char(c);
  if (value > INT_MAX) fatal_errorf("number %s too large; maximum %d", digits.c_str(), INT_MAX);
  return negative ? -value : value;
}

// ".type" after a value on the stack.
void write_member(FILE* out, const std::string& type) {
  putc_unlocked('.', out);
  put_text(out, type);
}

// $$, $n, $<type>$ or $<type>n, the $ consumed.
void translate_value(FILE* out, RuleElements& rule, int stack_offset) {
  int c = read_char();
  std::optional<std::string> explicit_type;
  if (c == '<') {
    explicit_type.emplace();
    // A newline inside does not count. Kept: callers rely on the exact text of the line numbers.
    while ((c = read_char_uncounted()) != '>' && c != EOF) *explicit_type += static_cast<char>(c);
    c = read_char();
  }
  const char* lhs_name = rule.lhs_name().c_str();
  if (c == '$') {
    put_text(out, "yyval");
    const std::optional<std::string>& type = explicit_type ? explicit_type : rule.value_type_at(0);
    if (type)
      write_member(out, *type);
    else if (reader_state.union_seen)
      fprintf(stderr, "%s:%d:  warning:  $$ of '%s' has no declared type.\n", options.input_path,
              lexer.input_line, lhs_name);
    return;
  }
  if (is_digit(c) || c == '-') {
    long long n = scan_signed(c);
    static const std::optional<std::string> none;
    const std::optional<std::string>& type = explicit_type ? explicit_type
                                             : n > 0       ? rule.value_type_at(n)
                                                           : none;
    put_text(out, "yyvsp[");
    write_decimal(out, n - stack_offset);
    putc_unlocked(']', out);
    if (type)
      write_member(out, *type);
    else if (reader_state.union_seen)
      fprintf(stderr, "%s:%d:  warning:  $%lld of '%s' has no declared type.\n", options.input_path,
              lexer.input_line, n, lhs_name);
    return;
  }
  fatal_errorf("$%c is invalid", c);
}

// @n, the @ consumed.
void translate_location(FILE* out, int stack_offset, bool in_guard) {
  int c = read_char();
  if (!is_digit(c) && c != '-') {
    if (in_guard) fatal_errorf("@%c is invalid", c);
    fatal_error("invalid @-construct");
  }
  put_text(out, "yylsp[");
  write_decimal(out, scan_signed(c) - stack_offset);
  putc_unlocked(']', out);
  settings.locations_used = true;
}

void write_case_head(FILE* out) {
  fprintf(out, "\ncase %d:\n", nrules);
  if (!options.no_lines_flag)
    fprintf(out, "#line %d \"%s\"\n", lexer.input_line, line_file_name(options.input_path).c_str());
  putc_unlocked('{', out);
}

// What an action and a guard both copy: newlines, literals, comments and references.
// Returns false for any other character, which the caller handles. A slash that opens
// no comment leaves in next the character after it, to be processed next.
bool copy_common(int c, FILE* out, RuleElements& rule, int stack_offset, bool in_guard, int& next) {
  next = kCommentCopied;
  switch (c) {
    case '\n':
      putc_unlocked(c, out);
      return true;
    case '\'':
    case '"': {
      putc_unlocked(c, out);
      Sink sink{out, nullptr};
      copy_literal(c, sink);
      return true;
    }
    case '/': {
      putc_unlocked(c, out);
      Sink sink{out, nullptr};
      next = copy_comment_after_slash(sink, "unterminated comment");
      return true;
    }
    case '$':
      translate_value(out, rule, stack_offset);
      return true;
    case '@':
      translate_location(out, stack_offset, in_guard);
      return true;
  }
  return false;
}

// A character that neither copy_common nor the brace count of emit_action handles.
bool is_plain_action_char(int c) {
  switch (c) {
    case EOF:
    case '\n':
    case '\'':
    case '"':
    case '/':
    case '$':
    case '@':
    case '{':
    case '}':
      return false;
  }
  return true;
}

}  // namespace

void emit_action(const RuleElement* head, int stack_offset) {
  if (settings.semantic_parser_flag) stack_offset = 0;
  write_case_head(streams.actions_out);
  RuleElements rule(head);
  int depth = 1;
  int c = read_char();
  for (;;) {
    // Most characters of an action are copied as they are, without the round of
    // copy_common: actions can be the larger part of a grammar.
    if (is_plain_action_char(c)) {
      putc_unlocked(c, streams.actions_out);
      c = read_char();
      continue;
    }
    int next;
    if (copy_common(c, streams.actions_out, rule, stack_offset, false, next)) {
      if (next != kCommentCopied) {
        c = next;
        continue;
      }
    } else if (c == EOF) {
      fatal_error("unmatched '{'");
    } else if (c == '}') {
      if (--depth == 0) break;
      putc_unlocked(c, streams.actions_out);
    } else {
      if (c == '{') ++depth;
      putc_unlocked(c, streams.actions_out);
    }
    c = read_char();
  }
  fputs(";\n    break;}", streams.actions_out);
}

void emit_guard(const RuleElement* head, int stack_offset) {
  if (settings.semantic_parser_flag) stack_offset = 0;
  write_case_head(streams.guard_out);
  RuleElements rule(head);
  int depth = 0;
  bool brace_seen = false;
  int c = read_char();
  for (;;) {
    int next;
    if (copy_common(c, streams.guard_out, rule, stack_offset, true, next)) {
      if (next != kCommentCopied) {
        c = next;
        continue;
      }
    } else if (c == EOF) {
      fatal_error("unterminated %guard clause");
    } else if (c == ';' && !brace_seen) {
      break;
    } else if (c == '{') {
      putc_unlocked(c, streams.guard_out);
      brace_seen = true;
      ++depth;
    } else if (c == '}') {
      putc_unlocked(c, streams.guard_out);
      if (depth == 0) fatal_error("unmatched right brace ('}')");
      if (--depth == 0 && brace_seen) break;
    } else {
      putc_unlocked(c, streams.guard_out);
    }
    c = read_char();
  }
  c = skip_blanks();
  fputs(";\n    break;}", streams.guard_out);
  if (c == '{') {
    emit_action(head, stack_offset);
  } else if (c == '=') {
    // The character after "=" is taken even when it is no "{", and a newline there does not
    // count. Kept: callers rely on the exact text of the line numbers.
    if (read_char_uncounted() == '{') emit_action(head, stack_offset);
  } else {
    unread_char(c);
  }
}
