// The start of the parser and header files, written while the grammar is read: the
// banner, skeleton sections 1 to 5 and the macros that depend on the options and on
// the declarations. The reader calls each once, in this order.
#pragma once

// Before the declarations: banner and section 1.
void emit_banner();
// After the declarations: sections 2 and 3, the PURE and name-prefix macros, and the
// opening of the action switch.
void emit_declaration_defines();
// After the rules: sections 4 and 5, the DEBUG and location macros, and the end of the
// action switch.
void emit_rule_defines();
