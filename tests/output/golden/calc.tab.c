/*
 * The generated parser for calc.y, kept as the exact output expected from the whole run. Skeleton
 * text, seen as the bracketed markers, alternates with sections the generator fills in: user
 * declarations, macros, the token code, the grammar and packed action tables, and the action
 * switch. The guard macro defined first makes a later include of calc.tab.h skip its body. Each
 * #line naming calc.tab.c gives the next line its true number in this file.
 */
#define YY_calc_h_included

/*  A Pelko++ parser, made from calc.y  */

 /* with Pelko++ version pelko++ Version 1.21-8, written by the pelko++ developers
  */


#line 1 "parser.skel"
/* A skeleton line copied verbatim; the #line before each marker gives its line in parser.skel. */
[P1 parse]

/* #line 2 "parser.skel" */
#line 14 "calc.tab.c"
#line 1 "calc.y"

#include <stdio.h>

#line 5 "calc.y"
typedef union { int value; } yy_calc_stype;
#define YY_calc_STYPE yy_calc_stype
#define YY_calc_ERROR_VERBOSE 
#line 7 "calc.y"
 int calc_helper(void); 
#line 2 "parser.skel"
[P2]

/* #line 3 "parser.skel" */
#line 29 "calc.tab.c"

#line 3 "parser.skel"
[P3]

/* #line 4 "parser.skel" */
#line 35 "calc.tab.c"

#line 4 "parser.skel"
[P4]

/* #line 5 "parser.skel" */
#line 41 "calc.tab.c"
#define YY_calc_DEBUG 1

#line 5 "parser.skel"
[P5]

/* #line 6 "parser.skel" */
#line 48 "calc.tab.c"
#define YYLSP_calc_NEEDED

#line 6 "parser.skel"
[P6]

/* #line 7 "parser.skel" */
#line 55 "calc.tab.c"
#define	NUM	258


#line 7 "parser.skel"
[P7]

/* #line 8 "parser.skel" */
#line 63 "calc.tab.c"
static const int NUM;


#line 8 "parser.skel"
[P8]

/* #line 9 "parser.skel" */
#line 71 "calc.tab.c"
	,NUM=258


#line 9 "parser.skel"
[P9]

/* #line 10 "parser.skel" */
#line 79 "calc.tab.c"
const int YY_calc_CLASS::NUM=258;


#line 10 "parser.skel"
[P10]

/* #line 11 "parser.skel" */
#line 87 "calc.tab.c"


#define	YYFINAL		8
#define	YYFLAG		-32768
#define	YYNTBASE	6

#define YYTRANSLATE(x) ((unsigned)(x) <= 258 ? yytranslate[x] : 7)

static const char yytranslate[] = {     0,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     5,     4,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
     2,     2,     2,     2,     2,     1,     2,     3
};

#if YY_calc_DEBUG != 0
/* Rule r's right side starts at yyrhs[yyprhs[r]] and runs to a 0: rule 1 at 0 is 6 4 6, expr '+'
   expr, and rule 3 at 8 is 3, NUM. */
static const short yyprhs[] = {     0,
     0,     4,     8
};

static const short yyrhs[] = {     6,
     4,     6,     0,     6,     5,     6,     0,     3,     0
};

#endif

#if YY_calc_DEBUG != 0
static const short yyrline[] = { 0,
    13,    14,    15
};

static const char * const yytname[] = {   "$","error","$illegal.","NUM","'+'",
"'*'","expr",""
};
#endif

static const short yyr1[] = {     0,
     6,     6,     6
};

static const short yyr2[] = {     0,
     3,     3,     1
};

/* Default rule of each state, with 0 for none: state 1, entered on NUM, reduces rule 3. */
static const short yydefact[] = {     0,
     3,     0,     0,     0,     1,     2,     0,     0
};

static const short yydefgoto[] = {     2
};

/* The action sits at yypact[state] + token only where yycheck there equals the token. In state 5,
   expr '+' expr, '*' gives 2 + 5 = 7, and yycheck[7] is 5, so it shifts to 4. '+' gives 6, which
   fails the check, so default rule 1 reduces. A -32768 row uses only its default. */
static const short yypact[] = {     3,
-32768,     0,     3,     3,     2,-32768,     8,-32768
};

/* Goto on expr from state 3: -2 + 3 = 1, where yycheck[1] is 3, giving 5. From state 0 the index
   -2 is out of range, so yydefgoto's 2 applies. */
static const short yypgoto[] = {    -2
};


#define	YYLAST		8


static const short yytable[] = {     7,
     5,     6,     0,     3,     4,     1,     4,     8
};

/* A -1 matches no token or state, so slot 3 is never taken. */
static const short yycheck[] = {     0,
     3,     4,    -1,     4,     5,     3,     5,     0
};

#line 11 "parser.skel"
[P11]

/* #line 12 "parser.skel" */
#line 184 "calc.tab.c"

  switch (yyn) {

/* The two expr operands are yyvsp[-2] and yyvsp[0], with '+' between them. */
case 1:
#line 13 "calc.y"
{ yyval.value = yyvsp[-2].value + yyvsp[0].value; ;
    break;}
case 2:
#line 14 "calc.y"
{ yyval.value = yyvsp[-2].value * yyvsp[0].value; (void)yylsp[-1]; ;
    break;}
}

#line 12 "parser.skel"
[P12]
#line 17 "calc.y"

 extern int calc_extra; 
int calc_helper(void) { return 0; }
