// The report is put together in a TextBlock rather than written through fprintf or a
// byte at a time: a big grammar's report runs to megabytes, and that cost most of its time.
#pragma once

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
