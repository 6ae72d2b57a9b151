/*
 * The header for code that uses the calc parser. It holds the include guard, the value type and
 * declarations copied from calc.y, the debug and location macros and the NUM code 258, with
 * skeleton markers between them. Each #line naming calc.tab.h gives the next line its true number
 * in this file.
 */
#ifndef YY_calc_h_included
#define YY_calc_h_included

#line 1 "header.skel"
[H1 parse]

/* #line 2 "header.skel" */
#line 9 "calc.tab.h"

#line 5 "calc.y"
typedef union { int value; } yy_calc_stype;
#define YY_calc_STYPE yy_calc_stype
#define YY_calc_ERROR_VERBOSE 
#line 7 "calc.y"
 int calc_helper(void); 
#line 2 "header.skel"
[H2]

/* #line 3 "header.skel" */
#line 21 "calc.tab.h"

#line 3 "header.skel"
[H3]

/* #line 4 "header.skel" */
#line 27 "calc.tab.h"

#line 4 "header.skel"
[H4]

/* #line 5 "header.skel" */
#line 33 "calc.tab.h"
#define YY_calc_DEBUG 1

#line 5 "header.skel"
[H5]

/* #line 6 "header.skel" */
#line 40 "calc.tab.h"
#define YY_calc_LSP_NEEDED

#line 6 "header.skel"
[H6]

/* #line 7 "header.skel" */
#line 47 "calc.tab.h"
#define	NUM	258


#line 7 "header.skel"
[H7]

/* #line 8 "header.skel" */
#line 55 "calc.tab.h"
static const int NUM;


#line 8 "header.skel"
[H8]

/* #line 9 "header.skel" */
#line 63 "calc.tab.h"
	,NUM=258


#line 9 "header.skel"
[H9]

#line 18 "calc.y"
 extern int calc_extra; 
#endif
