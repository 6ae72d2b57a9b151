#include "reader/actions.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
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
  explicit RuleElements(const RuleElement* head) : head_(head), last_(head) { symbols_.clear(); }

  // A C string: the table keeps a NUL after each name.
  const char* lhs_name() const { return head_->symbol->name.data(); }

  // The value type of element n (0 is the left side), null for none. Only the elements read
  // so far can be named.
  const std::string* value_type_at(long long n) {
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
  const RuleElement* last_;  // the last element gathered
  // The right-hand-side elements gathered so far. Actions are translated one at a time,
  // and all of them share this: its room stays from one to the next instead of being
  // allocated again for each.
  static inline std::vector<const Symbol*> symbols_;
};

// scan_signed past the digits the lexer's block holds whole.
[[gnu::noinline]] long long scan_signed_slowly(int c, bool negative) {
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

// An optionally negative decimal number that begins with c, already read; no digits give 0.
long long scan_signed(int c) {
  bool negative = c == '-';
  if (negative) c = read_char();
  // Up to nine digits always fit. Those the lexer's block holds whole, the character after
  // them included, are read where they stand: an action can hold thousands of numbers.
  if (is_digit(c)) {
    const unsigned char* const next = grammar_input.next;
    const unsigned char* const end = grammar_input.end;
    const unsigned char* const limit = end - next > 8 ? next + 8 : end;
    const unsigned char* stop = next;
    long long value = c - '0';
    while (stop != limit && is_digit(*stop)) value = value * 10 + (*stop++ - '0');
    if (stop != end && !is_digit(*stop)) {
      grammar_input.next = stop;
      return negative ? -value : value;
    }
  }
  return scan_signed_slowly(c, negative);
}

// The decimal digits of value at to; returns their end. Room for 20 bytes is needed.
char* put_decimal(char* to, long long value) {
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  if (value < 0) *to++ = '-';
  int length = 1;
  for (unsigned long long rest = magnitude; rest >= 10; rest /= 10) ++length;
  number_text::put_digits(to + length, magnitude);
  return to + length;
}

// "yyvsp[n]" or "yylsp[n]", and ".type" after it when a type is given, put together in
// place: an action can hold thousands of them.
void write_stack_place(TextBlock& out, const char (&stack)[6], long long n,
                       const std::string* type = nullptr) {
  size_t type_size = type != nullptr ? type->size() : 0;
  if (type_size > TextBlock::kMaxRoom - 32) {
    write_stack_place(out, stack, n);
    out.append('.');
    out.append(*type);
    return;
  }
  char* p = out.room(32 + type_size);
  std::memcpy(p, stack, 5);
  p[5] = '[';
  p = put_decimal(p + 6, n);
  *p++ = ']';
  if (type != nullptr) {
    *p++ = '.';
    std::memcpy(p, type->data(), type_size);
    p += type_size;
  }
  out.end_at(p);
}

// $$ (what is "$") or $n (what is n) names no type, though %union has declared types.
// Out of the way of the references: it is rare, and a call to fprintf is not.
[[gnu::cold, gnu::noinline]] void warn_untyped(const char* what, const char* lhs_name) {
  fprintf(stderr, "%s:%d:  warning:  $%s of '%s' has no declared type.\n", options.input_path,
          lexer.input_line, what, lhs_name);
}

// $$ or $n, or with explicit_type (not null) $<type>$ or $<type>n; c is the character
// after the $ or the type.
void write_value(TextBlock& out, RuleElements& rule, int stack_offset, int c,
                 const std::string* explicit_type) {
  if (c == '$') {
    out.append("yyval");
    const std::string* type = explicit_type != nullptr ? explicit_type : rule.value_type_at(0);
    if (type != nullptr) {
      out.append('.');
      out.append(*type);
    } else if (reader_state.union_seen) {
      warn_untyped("$", rule.lhs_name());
    }
    return;
  }
  if (is_digit(c) || c == '-') {
    long long n = scan_signed(c);
    const std::string* type = explicit_type != nullptr ? explicit_type
                              : n > 0                  ? rule.value_type_at(n)
                                                       : nullptr;
    write_stack_place(out, "yyvsp", n - stack_offset, type);
    if (type == nullptr && reader_state.union_seen)
      warn_untyped(std::to_string(n).c_str(), rule.lhs_name());
    return;
  }
  fatal_errorf("$%c is invalid", c);
}

// $<type>$ or $<type>n, the < consumed. Kept apart from the references without a type,
// which are most of them.
[[gnu::noinline]] void translate_typed_value(TextBlock& out, RuleElements& rule, int stack_offset) {
  std::string explicit_type;
  int c;
  // A newline inside does not count. Kept: callers rely on the exact text of the line numbers.
  while ((c = read_char_uncounted()) != '>' && c != EOF) explicit_type += static_cast<char>(c);
  write_value(out, rule, stack_offset, read_char(), &explicit_type);
}

// $$, $n, $<type>$ or $<type>n, the $ consumed.
void translate_value(TextBlock& out, RuleElements& rule, int stack_offset) {
  int c = read_char();
  if (c == '<') return translate_typed_value(out, rule, stack_offset);
  write_value(out, rule, stack_offset, c, nullptr);
}

// @n, the @ consumed.
void translate_location(TextBlock& out, int stack_offset, bool in_guard) {
  int c = read_char();
  if (!is_digit(c) && c != '-') {
    if (in_guard) fatal_errorf("@%c is invalid", c);
    fatal_error("invalid @-construct");
  }
  write_stack_place(out, "yylsp", scan_signed(c) - stack_offset);
  settings.locations_used = true;
}

void write_case_head(TextBlock& out) {
  out.append("\ncase ");
  out.append_decimal(nrules);
  out.append(":\n");
  if (!options.no_lines_flag) {
    out.append("#line ");
    out.append_decimal(lexer.input_line);
    out.append(" \"");
    out.append(reader_state.quoted_input_path);
    out.append("\"\n");
  }
  out.append('{');
}

// What an action and a guard both copy: newlines, literals, comments and references.
// Returns false for any other character, which the caller handles. A slash that opens
// no comment leaves in next the character after it, to be processed next.
bool copy_common(int c, TextBlock& out, RuleElements& rule, int stack_offset, bool in_guard,
                 int& next) {
  next = kCommentCopied;
  switch (c) {
    case '\n':
      out.append('\n');
      return true;
    case '\'':
    case '"':
      out.append(static_cast<char>(c));
      copy_literal(c, out);
      return true;
    case '/':
      out.append('/');
      next = copy_comment_after_slash(out, "unterminated comment");
      return true;
    case '$':
      translate_value(out, rule, stack_offset);
      return true;
    case '@':
      translate_location(out, stack_offset, in_guard);
      return true;
  }
  return false;
}

// The characters that copy_common or the brace count of emit_action handle; a newline is one.
constexpr StopBytes kActionStops = stop_bytes("'\"/$@{}");

bool is_plain_action_char(int c) {
  return c != EOF && !kActionStops[static_cast<unsigned char>(c)];
}

}  // namespace

void emit_action(const RuleElement* head, int stack_offset) {
  if (settings.semantic_parser_flag) stack_offset = 0;
  // The text is put together in memory: written a character at a time through the stream,
  // the copy cost more than the reading.
  TextBlock out(streams.actions_out);
  write_case_head(out);
  RuleElements rule(head);
  int depth = 1;
  int c = read_char();
  for (;;) {
    if (is_plain_action_char(c)) {
      // with the plain characters after it as they stand in the lexer's block: actions can
      // be the larger part of a grammar, and most runs are a few bytes between references
      out.append(static_cast<char>(c));
      out.append(take_plain_run(kActionStops));
      c = read_char();
      continue;
    }
    if (c == '$') {  // the most frequent of the rest, taken before the others are tried
      translate_value(out, rule, stack_offset);
      c = read_char();
      continue;
    }
    int next;
    if (copy_common(c, out, rule, stack_offset, false, next)) {
      if (next != kCommentCopied) {
        c = next;
        continue;
      }
    } else if (c == EOF) {
      fatal_error("unmatched '{'");
    } else if (c == '}') {
      if (--depth == 0) break;
      out.append('}');
    } else {
      ++depth;  // '{', the only other character copy_common leaves
      out.append('{');
    }
    c = read_char();
  }
  out.append(";\n    break;}");
}

namespace {

// The clause of a %guard through its end; returns the first character after it that is no
// blank, read.
int copy_guard(const RuleElement* head, int stack_offset) {
  TextBlock out(streams.guard_out);
  write_case_head(out);
  RuleElements rule(head);
  int depth = 0;
  bool brace_seen = false;
  int c = read_char();
  for (;;) {
    int next;
    if (copy_common(c, out, rule, stack_offset, true, next)) {
      if (next != kCommentCopied) {
        c = next;
        continue;
      }
    } else if (c == EOF) {
      fatal_error("unterminated %guard clause");
    } else if (c == ';' && !brace_seen) {
      break;
    } else if (c == '{') {
      out.append('{');
      brace_seen = true;
      ++depth;
    } else if (c == '}') {
      out.append('}');
      if (depth == 0) fatal_error("unmatched right brace ('}')");
      if (--depth == 0 && brace_seen) break;
    } else {
      out.append(static_cast<char>(c));
    }
    c = read_char();
  }
  c = skip_blanks();
  out.append(";\n    break;}");
  return c;
}

}  // namespace

void emit_guard(const RuleElement* head, int stack_offset) {
  if (settings.semantic_parser_flag) stack_offset = 0;
  int c = copy_guard(head, stack_offset);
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
