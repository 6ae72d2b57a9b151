// The report is put together in a TextBlock rather than written through fprintf or a
// byte at a time: a big grammar's report runs to megabytes, and that cost most of its time.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "output/number_list.h"

// The text, then blanks up to the width, as "%-4s" writes it.
inline void append_padded(TextBlock& out, std::string_view text, size_t width) {
  out.append(text);
  for (size_t column = text.size(); column < width; ++column) out.append(' ');
}

// The symbol of an action line, as "    %-4s\t" writes it.
inline void append_action_symbol(TextBlock& out, std::string_view name) {
  out.append("    ");
  append_padded(out, name, 4);
  out.append('\t');
}

// An action line: the symbol as append_action_symbol() writes it, the action, the number in
// decimal and the pieces of the tail. Reports hold hundreds of thousands of such lines, and
// most are put together in the block's room in one piece. Inlined, the pieces that are
// literals are copied by moves of their known sizes.
template <typename... Tail>
[[gnu::always_inline]] inline void append_action_line(TextBlock& out, std::string_view symbol,
                                                      std::string_view action, int number,
                                                      Tail... tail) {
  const size_t size = 5 + std::max<size_t>(symbol.size(), 4) + action.size() + 20 +
                      (std::string_view(tail).size() + ... + 0);
  if (size > TextBlock::kMaxRoom) {
    append_action_symbol(out, symbol);
    out.append(action);
    out.append_decimal(number);
    (out.append(std::string_view(tail)), ...);
    return;
  }
  char* p = out.room(size);
  // the indent and the padding of a short symbol, which the symbol then overwrites
  std::memcpy(p, "        ", 8);
  p = std::max(number_text::copy_piece(p + 4, symbol.data(), symbol.size()), p + 8);
  *p++ = '\t';
  p = number_text::copy_piece(p, action.data(), action.size());
  p = number_text::put_decimal(p, number);
  ((p = number_text::copy_piece(p, std::string_view(tail).data(), std::string_view(tail).size())),
   ...);
  out.end_at(p);
}
