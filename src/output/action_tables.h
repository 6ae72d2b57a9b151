// The parse tables: default reductions and gotos, and the packed non-default entries.
#pragma once

// Writes yydefact, yydefgoto, yypact, yypgoto, YYLAST, yytable and yycheck.
void emit_action_tables();
