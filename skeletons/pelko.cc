/* Parser driver of pelko++.  This text is copied into every generated parser around the
   grammar's tables; each at-sign becomes the parser name and each section separator ends
   a section.  A C compiler gets the yacc functions and globals; so does a C++ compiler,
   unless the grammar names its parser (%name) or uses a class word, and then it gets a
   parser class (see [interface choice]). */
/* Next: the grammar's declarations: %{ code, the %union type, %define and %header{ text. */
$

/* ---- interface choice: the same text in pelko.cc and pelko.h ---- */
/* A %define word is "on" when it is defined empty or with a value other than 0. */
#define YY_@_FLAG(x) ((x + 0) != 0 || (~(~x + 0) == 0 && ~(~x + 1) == 1))

/* A C++ compiler builds a parser class when the grammar names the parser (%name), uses a
   word that only a class has, or says %define C_API 0; otherwise, and always with
   %define C_API 1, it builds the yacc functions, so that a classic grammar compiles as
   C++ unchanged.  The macro below is named after the default name: it is defined under
   the name tested next only when the parser kept that name. */
#define YY_@_DEFAULT_NAME_parse 1
#if !defined(__cplusplus) || YY_@_FLAG(YY_@_C_API)
#define YY_@_CLASS_API 0
#elif !defined(YY_@_DEFAULT_NAME_@) || defined(YY_@_C_API) || defined(YY_@_CLASS) ||  \
    defined(YY_@_INHERIT) || defined(YY_@_MEMBERS) || defined(YY_@_LEX_BODY) ||        \
    defined(YY_@_ERROR_BODY) || defined(YY_@_CONSTRUCTOR_PARAM) ||                      \
    defined(YY_@_CONSTRUCTOR_INIT) || defined(YY_@_CONSTRUCTOR_CODE) ||                 \
    defined(YY_@_USE_CONST_TOKEN)
#define YY_@_CLASS_API 1
#else
#define YY_@_CLASS_API 0
#endif
/* ---- end of interface choice ---- */

#ifdef __cplusplus
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#else
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#endif
/* Next: YY_@_PURE when the grammar says %pure_parser. */
$

/* Tracing asked for by %define DEBUG or YYDEBUG; -t may still ask for it below. */
#ifdef YY_@_DEBUG
#if YY_@_FLAG(YY_@_DEBUG)
#define YY_@_TRACE_WANTED 1
#endif
#undef YY_@_DEBUG
#endif
#ifdef YYDEBUG
#if YY_@_FLAG(YYDEBUG)
#define YY_@_TRACE_WANTED 1
#endif
#endif
/* Next: with -p, the renamed external names YY_@_PARSE, _LEX, _ERROR, _LVAL, _CHAR and
   _DEBUG. */
$

/* A name prefix (-p) gives the debug switch its name through YY_@_DEBUG, which -t may
   redefine right below: bind the switch to that name now. */
#ifdef YY_@_DEBUG
#if !YY_@_CLASS_API
int YY_@_DEBUG;
static int *const yy_@_debug_switch = &YY_@_DEBUG;
#define yydebug (*yy_@_debug_switch)
#define YY_@_DEBUG_RENAMED 1
#endif
#undef YY_@_DEBUG
#endif
/* Next: with -t, YY_@_DEBUG 1. */
$

#if !defined(YY_@_DEBUG) && defined(YY_@_TRACE_WANTED)
#define YY_@_DEBUG 1
#endif
/* Next: YYLSP_@_NEEDED when an action uses locations. */
$

/* ---- value types: the same text in pelko.cc and pelko.h ---- */
/* Value and location types: %union or %define STYPE / LTYPE; in the C interface also a
   YYSTYPE / YYLTYPE macro of the grammar's own. */
#ifndef YY_@_STYPE
#ifdef YYSTYPE
#if YY_@_CLASS_API
#error "a parser class takes its value type from %union or %define STYPE, not from YYSTYPE"
#endif
#define YY_@_STYPE YYSTYPE
#else
#define YY_@_STYPE int
#endif
#endif

#ifndef YY_@_LTYPE
#ifdef YYLTYPE
#if YY_@_CLASS_API
#error "a parser class takes its location type from %define LTYPE, not from YYLTYPE"
#endif
#define YY_@_LTYPE YYLTYPE
#else
typedef struct yy_@_ltype
{
  int first_line;
  int first_column;
  int last_line;
  int last_column;
} yy_@_ltype;
#define YY_@_LTYPE yy_@_ltype
#endif
#endif
/* ---- end of value types ---- */

#if !YY_@_CLASS_API
#ifndef YYSTYPE
#define YYSTYPE YY_@_STYPE
#endif
#ifndef YYLTYPE
#define YYLTYPE YY_@_LTYPE
#endif
#endif

#define YY_@_JOIN(a, b) YY_@_JOIN_(a, b)
#define YY_@_JOIN_(a, b) a##b

/* ---- class defaults: the same text in pelko.cc and pelko.h ---- */
#if YY_@_CLASS_API
#ifndef YY_@_CLASS
#define YY_@_CLASS @
#endif
#ifndef YY_@_INHERIT
#define YY_@_INHERIT
#endif
#ifndef YY_@_MEMBERS
#define YY_@_MEMBERS
#endif
#ifndef YY_@_LEX_BODY
#define YY_@_LEX_BODY = 0
#endif
#ifndef YY_@_ERROR_BODY
#define YY_@_ERROR_BODY = 0
#endif
/* An error body may ignore the message. */
#ifdef __GNUC__
#define YY_@_MAYBE_UNUSED __attribute__((unused))
#else
#define YY_@_MAYBE_UNUSED
#endif
#ifndef YY_@_CONSTRUCTOR_PARAM
#define YY_@_CONSTRUCTOR_PARAM
#endif
#ifndef YY_@_CONSTRUCTOR_INIT
#define YY_@_CONSTRUCTOR_INIT
#endif
#ifndef YY_@_CONSTRUCTOR_CODE
#define YY_@_CONSTRUCTOR_CODE
#endif
#ifndef YY_@_PARSE_PARAM
#define YY_@_PARSE_PARAM
#endif
#else
#ifndef YY_@_PARSE_PARAM
#define YY_@_PARSE_PARAM void
#endif
#endif
/* ---- end of class defaults ---- */

/* The external names of the C interface; a name prefix (-p) or %define renames them, and
   then the yacc names stand for the new ones in this file.  The two names without a
   prefix macro follow the renamed parse function. */
#if !YY_@_CLASS_API
#ifdef YY_@_PARSE
#define yyparse YY_@_PARSE
#ifndef YY_@_NERRS
#define YY_@_NERRS YY_@_JOIN(YY_@_PARSE, _nerrs)
#endif
#ifndef YY_@_LLOC
#define YY_@_LLOC YY_@_JOIN(YY_@_PARSE, _lloc)
#endif
#else
#define YY_@_PARSE yyparse
#endif
#ifdef YY_@_LEX
#define yylex YY_@_LEX
#else
#define YY_@_LEX yylex
#endif
#ifdef YY_@_ERROR
#define yyerror YY_@_ERROR
#else
#define YY_@_ERROR yyerror
#endif
#ifdef YY_@_LVAL
#define yylval YY_@_LVAL
#else
#define YY_@_LVAL yylval
#endif
#ifdef YY_@_CHAR
#define yychar YY_@_CHAR
#else
#define YY_@_CHAR yychar
#endif
#ifdef YY_@_NERRS
#define yynerrs YY_@_NERRS
#else
#define YY_@_NERRS yynerrs
#endif
#ifdef YY_@_LLOC
#define yylloc YY_@_LLOC
#else
#define YY_@_LLOC yylloc
#endif
#endif

/* Token numbers: macros for the C interface, class members otherwise. */
#if !YY_@_CLASS_API
/* Next: the token macros. */
$
#endif

#if !YY_@_CLASS_API
int YY_@_PARSE(YY_@_PARSE_PARAM);
void YY_@_ERROR(const char *);
#ifdef YY_@_PURE
#ifdef YYLSP_@_NEEDED
int YY_@_LEX(YY_@_STYPE *, YY_@_LTYPE *);
#else
int YY_@_LEX(YY_@_STYPE *);
#endif
#else
int YY_@_LEX(void);
YY_@_STYPE YY_@_LVAL;
YY_@_LTYPE YY_@_LLOC;
int YY_@_CHAR;
int YY_@_NERRS;
#endif
#ifndef YY_@_DEBUG_RENAMED
int yydebug;
#endif
#endif

/* ---- class declaration: the same text in pelko.cc and pelko.h ---- */
#if YY_@_CLASS_API
class YY_@_CLASS YY_@_INHERIT
{
 public:
#if YY_@_FLAG(YY_@_USE_CONST_TOKEN)
/* Next: with USE_CONST_TOKEN, a constant member per token. */
$
#else
  enum yytoken_numbers
  {
    yytoken_none = 0
/* Next: an enumerator per token. */
$
  };
#endif

  YY_@_CLASS(YY_@_CONSTRUCTOR_PARAM);
  virtual ~YY_@_CLASS();
  /* 0 when the input was accepted, 1 after an unrecovered syntax error or YYABORT, 2 when
     the parser stack was exhausted. */
  int yyparse(YY_@_PARSE_PARAM);
  /* The next token's number, 0 at the end of the input; its value goes to yylval and its
     location to yylloc. */
  virtual int yylex() YY_@_LEX_BODY;
  virtual void yyerror(const char *yymessage YY_@_MAYBE_UNUSED) YY_@_ERROR_BODY;

  YY_@_STYPE yylval{};
  YY_@_LTYPE yylloc{};
  /* The lookahead token's number, YYEMPTY (-2) when there is none. */
  int yychar = -2;
  /* Syntax errors reported by the last yyparse. */
  int yynerrs = 0;
  /* Non-zero to trace the parse on the standard error stream (with -t or %define DEBUG). */
  int yydebug = 0;

  YY_@_MEMBERS
};
#endif
/* ---- end of class declaration ---- */
#if YY_@_CLASS_API && YY_@_FLAG(YY_@_USE_CONST_TOKEN)
/* Next: with USE_CONST_TOKEN, the definitions of the constant members. */
$
#endif

#define YYEMPTY (-2)
#define YYEOF 0

/* Error messages name the tokens when %define ERROR_VERBOSE (or YYERROR_VERBOSE) asks for
   them; traces need the names too.  The name tables are compiled when YY_@_DEBUG is set. */
#if YY_@_FLAG(YY_@_ERROR_VERBOSE) || defined(YYERROR_VERBOSE)
#define YY_@_VERBOSE 1
#else
#define YY_@_VERBOSE 0
#endif
#ifdef YY_@_DEBUG
#define YY_@_TRACING 1
#else
#define YY_@_TRACING 0
#if YY_@_VERBOSE
#define YY_@_DEBUG 1
#endif
#endif
/* Next: the grammar's tables (YYFINAL, YYTRANSLATE, yyr1, yypact, yytable ...). */
$

#if !YY_@_TRACING
#undef YY_@_DEBUG
#endif

/* Stack depths: the stacks start with room for YYINITDEPTH entries, in automatic storage,
   and double on the heap up to YYMAXDEPTH entries.  Every depth from 1 works. */
#ifndef YYINITDEPTH
#define YYINITDEPTH 200
#endif
#ifndef YYMAXDEPTH
#define YYMAXDEPTH 10000
#endif
#if YYMAXDEPTH < 1
#error "YYMAXDEPTH must be at least 1: the stacks always hold the start state"
#endif
#if YYINITDEPTH < 1
#define YY_@_INITIAL_DEPTH 1
#elif YYINITDEPTH > YYMAXDEPTH
#define YY_@_INITIAL_DEPTH YYMAXDEPTH
#else
#define YY_@_INITIAL_DEPTH YYINITDEPTH
#endif

/* The element type of the state stack; it must hold every state number of the tables,
   which %define LARGE_TABLES lets pass the range of a short. */
#ifdef YY_@_LARGE_TABLES
typedef int yy_@_state;
#else
typedef short yy_@_state;
#endif

/* The internal number of the error token and of the token that stands for every number
   the grammar does not know. */
#define YY_@_ERROR_TOKEN 1
#define YY_@_ILLEGAL_TOKEN 2

#define YYACCEPT goto yyacceptlab
#define YYABORT goto yyabortlab
#define YYERROR goto yyerrorlab
#define yyerrok (yyerrstatus = 0)
#define yyclearin (yychar = YYEMPTY, yytoken = -1)
#define YYRECOVERING() (yyerrstatus != 0)

/* Code that exists only when actions use locations. */
#ifdef YYLSP_@_NEEDED
#define YY_@_WITH_LOCATIONS(...) __VA_ARGS__
#else
#define YY_@_WITH_LOCATIONS(...)
#endif

/* Operations on one stack of values or locations, see note [stack entries]:
   YY_@_PUT(slot, value) fills a free slot, YY_@_POP(top, n) pops n entries,
   YY_@_RELOCATE(to, from, n) moves n entries into free storage as the stacks grow, and
   YY_@_FIRST_VALUE(top, length) is the value a rule of that length starts with, see note
   [rule values]; YY_@_DEFAULT_VALUE is zero in C and a default value in C++, and
   YY_@_ERROR_VALUE is the error token's value. */
#ifdef __cplusplus
/* note [stack entries]: in C++ a stack slot is raw storage; a value lives in it from its
   push to its pop, so values may own memory, be move-only or lack copies altogether.  For
   plain data all of this compiles to the same code as in C.  The helpers are static: the
   parsers of one program may share a name and differ in their types. */
template <typename T>
static inline void yy_@_put(T *yyslot, T &&yyvalue)
{
  ::new (static_cast<void *>(yyslot)) T(std::move(yyvalue));
}
template <typename T>
static inline void yy_@_put(T *yyslot, const T &yyvalue)
{
  ::new (static_cast<void *>(yyslot)) T(yyvalue);
}
template <typename T>
static inline void yy_@_pop(T *&yytop, long yycount)
{
  for (; yycount > 0; yycount--)
    (yytop--)->~T();
}
template <typename T>
static inline void yy_@_relocate(T *yyto, T *yyfrom, size_t yycount)
{
  for (size_t yyi = 0; yyi < yycount; yyi++)
    yy_@_put(yyto + yyi, std::move(yyfrom[yyi]));
  for (size_t yyi = 0; yyi < yycount; yyi++)
    yyfrom[yyi].~T();
}
/* note [rule values]: before an action, the rule's value holds a copy of the first
   right-side value (for an empty rule, of the value below it) when values are plain data,
   as in C, and a default value otherwise.
   An action that leaves the rule's value alone gives the rule the first right-side value:
   plain data through that copy, other values by leaving the first value where it stands
   on the stack, so that they are never copied. */
template <typename T>
static inline T yy_@_first_value(T *yyvsp, int yylen, std::true_type)
{
  return yyvsp[yylen > 0 ? 1 - yylen : 0];
}
template <typename T>
static inline T yy_@_first_value(T *, int, std::false_type)
{
  return T();
}
typedef YY_@_STYPE yy_@_value;
typedef YY_@_LTYPE yy_@_location;
typedef std::is_trivially_copyable<yy_@_value> yy_@_plain_values;
#define YY_@_PUT(slot, value) yy_@_put(slot, value)
#define YY_@_POP(top, n) yy_@_pop(top, n)
#define YY_@_RELOCATE(to, from, n) yy_@_relocate(to, from, n)
#define YY_@_MOVE(value) std::move(value)
#define YY_@_FIRST_VALUE(top, length) yy_@_first_value(top, length, yy_@_plain_values())
#define YY_@_KEEPS_FIRST_VALUE(used, length) (!yy_@_plain_values::value && !(used) && (length) > 0)
#define YY_@_DEFAULT_VALUE yy_@_value()
#define YY_@_DEFAULT_LOCATION yy_@_location()
#define YY_@_ERROR_VALUE yy_@_value()
#else
static const YY_@_STYPE yy_@_zero_value;
#if defined(YY_@_PURE) && defined(YYLSP_@_NEEDED)
static const YY_@_LTYPE yy_@_zero_location;
#endif
#define YY_@_PUT(slot, value) (*(slot) = (value))
#define YY_@_POP(top, n) ((top) -= (n))
#define YY_@_RELOCATE(to, from, n) memcpy(to, from, (n) * sizeof *(from))
#define YY_@_MOVE(value) (value)
#define YY_@_FIRST_VALUE(top, length) ((top)[(length) > 0 ? 1 - (length) : 0])
#define YY_@_KEEPS_FIRST_VALUE(used, length) ((void) (used), 0)
#define YY_@_DEFAULT_VALUE yy_@_zero_value
#define YY_@_DEFAULT_LOCATION yy_@_zero_location
#define YY_@_ERROR_VALUE yylval
#endif

/* The same for the three stacks of a parse at once: the state stack (whose entries are
   plain numbers), the value stack and, when actions use them, the location stack. */
#define YY_@_ENTER(state)                                    \
  do {                                                       \
    *++yyssp = (yy_@_state) (state);                         \
    YY_@_TRACE("@: entering state %d\n", (int) *yyssp);      \
  } while (0)
#define YY_@_POP_ENTRIES(n) \
  (yyssp -= (n), YY_@_POP(yyvsp, n) YY_@_WITH_LOCATIONS(, YY_@_POP(yylsp, n)))
#define YY_@_PUSH_VALUE(value, location) \
  (YY_@_PUT(++yyvsp, value) YY_@_WITH_LOCATIONS(, YY_@_PUT(++yylsp, location)))
/* Destroys the values left on the stacks and frees the stacks that live on the heap. */
#define YY_@_RELEASE_STACKS()                                               \
  do {                                                                      \
    long yydepth = (long) (yyssp - yyss) + 1;                               \
    YY_@_POP_ENTRIES(yydepth);                                              \
    if (yyss != yyssa)                                                      \
    {                                                                       \
      free(yyss);                                                           \
      free(yyvs);                                                           \
      YY_@_WITH_LOCATIONS(free(yyls);)                                      \
    }                                                                       \
  } while (0)
/* Automatic storage for the first entries of a stack (raw storage in C++). */
#ifdef __cplusplus
#define YY_@_AUTOMATIC(type, name) \
  alignas(type) unsigned char name[YY_@_INITIAL_DEPTH * sizeof(type)]
#else
#define YY_@_AUTOMATIC(type, name) type name[YY_@_INITIAL_DEPTH]
#endif
/* An action may throw: the stacks are released on the way out. */
#if defined(__cplusplus) && (defined(__cpp_exceptions) || defined(__EXCEPTIONS))
#define YY_@_EXCEPTIONS 1
#else
#define YY_@_EXCEPTIONS 0
#endif

#if YY_@_TRACING || YY_@_VERBOSE
/* The printable name of a token. */
static const char *yy_@_token_name(int yytoken)
{
  if (yytoken == 0)
    return "end of input";
  if (yytoken == YY_@_ILLEGAL_TOKEN || yytoken >= YYNTBASE)
    return "invalid token";
  return yytname[yytoken];
}
#endif

#if YY_@_TRACING
static void yy_@_trace_rule(int yyrule)
{
  int yyi = yyprhs[yyrule];
  fprintf(stderr, "@: reducing by rule %d (line %d): %s ->", yyrule, yyrline[yyrule],
          yytname[yyr1[yyrule]]);
  if (yyrhs[yyi] <= 0)
    fprintf(stderr, " (empty)");
  for (; yyrhs[yyi] > 0; yyi++)
    fprintf(stderr, " %s", yytname[yyrhs[yyi]]);
  fprintf(stderr, "\n");
}
#define YY_@_TRACE(...) \
  do { \
    if (yydebug) \
      fprintf(stderr, __VA_ARGS__); \
  } while (0)
#else
#define YY_@_TRACE(...) \
  do { \
  } while (0)
#endif

#if YY_@_VERBOSE
/* Appends a text to the message being built, or only counts it when there is no buffer. */
static size_t yy_@_append(char *yyout, size_t yypos, const char *yytext)
{
  size_t yylength = strlen(yytext);
  if (yyout)
    memcpy(yyout + yypos, yytext, yylength + 1);
  return yypos + yylength;
}

/* The message for an unexpected token in a state: the token and, when there are no more
   than four, the tokens that the state would have taken.  Returns its length; writes it
   when given a buffer. */
static size_t yy_@_syntax_message(char *yyout, int yystate, int yytoken)
{
  const char *yyexpected[4];
  int yycount = 0;
  int yybase = yypact[yystate];
  size_t yypos;
  int yyi;
  if (yybase != YYFLAG)
    for (yyi = 0; yyi < YYNTBASE; yyi++)
    {
      int yyslot = yybase + yyi;
      if (yyi == YY_@_ERROR_TOKEN || yyi == YY_@_ILLEGAL_TOKEN || yyslot < 0 || yyslot > YYLAST ||
          yycheck[yyslot] != yyi || yytable[yyslot] == YYFLAG)
        continue;
      if (yycount == 4)
      {
        yycount = 0;
        break;
      }
      yyexpected[yycount++] = yy_@_token_name(yyi);
    }
  yypos = yy_@_append(yyout, 0, "syntax error, unexpected ");
  yypos = yy_@_append(yyout, yypos, yy_@_token_name(yytoken));
  for (yyi = 0; yyi < yycount; yyi++)
  {
    yypos = yy_@_append(yyout, yypos, yyi == 0 ? ", expecting " : " or ");
    yypos = yy_@_append(yyout, yypos, yyexpected[yyi]);
  }
  return yypos;
}
#endif

#if YY_@_CLASS_API
YY_@_CLASS::YY_@_CLASS(YY_@_CONSTRUCTOR_PARAM) YY_@_CONSTRUCTOR_INIT
{
  YY_@_CONSTRUCTOR_CODE
}

YY_@_CLASS::~YY_@_CLASS() {}
#endif

/* note [table lookup]: the entry for a key (a token, or the state a reduction uncovered)
   in the row that starts at base in yytable, or absent when the row has none. */
static inline int yy_@_lookup(int yybase, int yykey, int yyabsent)
{
  int yyslot = yybase + yykey;
  if (yyslot < 0 || yyslot > YYLAST || yycheck[yyslot] != yykey)
    return yyabsent;
  return yytable[yyslot];
}

/* The parse.  Three stacks grow together: states, values and (when actions use them)
   locations; entry 0 belongs to state 0, and each pointer ending in "sp" points at the
   top entry.  After a state is entered every stack has room for one more entry. */
#if YY_@_CLASS_API
int YY_@_CLASS::yyparse(YY_@_PARSE_PARAM)
#else
int yyparse(YY_@_PARSE_PARAM)
#endif
{
  int yystate = 0;     /* the state being entered */
  int yyn = 0;         /* an action, a rule number or a table slot */
  int yylen = 0;       /* length of the rule being reduced */
  int yytoken = -1;    /* the lookahead's internal number; -1 when there is none */
  int yyerrstatus = 0; /* tokens to shift before errors are reported again */
  int yyresult = 0;
#if !YY_@_CLASS_API && defined(YY_@_PURE)
  int yychar = YYEMPTY;
  int yynerrs = 0;
  YY_@_STYPE yylval = YY_@_DEFAULT_VALUE;
  YY_@_WITH_LOCATIONS(YY_@_LTYPE yylloc = YY_@_DEFAULT_LOCATION;)
#endif
  yy_@_state yyssa[YY_@_INITIAL_DEPTH];
  yy_@_state *yyss = yyssa;
  yy_@_state *yyssp = yyss;
  yy_@_state *yyss_last = yyss + YY_@_INITIAL_DEPTH - 1; /* the last entry there is room for */
  YY_@_AUTOMATIC(YY_@_STYPE, yyvsa);
  YY_@_STYPE *yyvs = (YY_@_STYPE *) (void *) yyvsa;
  YY_@_STYPE *yyvsp = yyvs;
#ifdef YYLSP_@_NEEDED
  YY_@_AUTOMATIC(YY_@_LTYPE, yylsa);
  YY_@_LTYPE *yyls = (YY_@_LTYPE *) (void *) yylsa;
  YY_@_LTYPE *yylsp = yyls;
#endif

  (void) yydebug;
#if YY_@_VERBOSE && !YY_@_TRACING
  (void) yyprhs;
  (void) yyrhs;
  (void) yyrline;
#endif
  yychar = YYEMPTY;
  yynerrs = 0;
  *yyssp = 0;
  YY_@_PUT(yyvsp, YY_@_DEFAULT_VALUE);
  YY_@_WITH_LOCATIONS(YY_@_PUT(yylsp, yylloc);)
  YY_@_TRACE("@: entering state 0\n");
#if YY_@_EXCEPTIONS
  try
#endif
  {
    goto yycheckroom;

    /* A state is entered with a stack that grows: after a shift (the final state is
       entered by one), after the shift of the error token and after an empty rule. */
  yynewstate:
    YY_@_ENTER(yystate);
    if (yystate == YYFINAL)
      goto yyacceptlab;

  yycheckroom:
    if (yyssp == yyss_last)
    {
      size_t yysize = (size_t) (yyssp - yyss) + 1;
      size_t yynewsize = yysize <= (size_t) YYMAXDEPTH / 2 ? 2 * yysize : (size_t) YYMAXDEPTH;
      yy_@_state *yynewss;
      YY_@_STYPE *yynewvs;
      YY_@_WITH_LOCATIONS(YY_@_LTYPE *yynewls;)
      if (yysize >= (size_t) YYMAXDEPTH)
        goto yyoverflowlab;
      yynewss = (yy_@_state *) malloc(yynewsize * sizeof *yynewss);
      yynewvs = (YY_@_STYPE *) malloc(yynewsize * sizeof *yynewvs);
      YY_@_WITH_LOCATIONS(yynewls = (YY_@_LTYPE *) malloc(yynewsize * sizeof *yynewls);
                          if (!yynewls) {
                            free(yynewvs);
                            yynewvs = 0;
                          })
      if (!yynewss || !yynewvs)
      {
        free(yynewss);
        free(yynewvs);
        goto yyoverflowlab;
      }
      memcpy(yynewss, yyss, yysize * sizeof *yyss);
      YY_@_RELOCATE(yynewvs, yyvs, yysize);
      YY_@_WITH_LOCATIONS(YY_@_RELOCATE(yynewls, yyls, yysize);)
      if (yyss != yyssa)
      {
        free(yyss);
        free(yyvs);
        YY_@_WITH_LOCATIONS(free(yyls);)
      }
      yyss = yynewss;
      yyssp = yyss + yysize - 1;
      yyss_last = yyss + yynewsize - 1;
      yyvs = yynewvs;
      yyvsp = yyvs + yysize - 1;
      YY_@_WITH_LOCATIONS(yyls = yynewls; yylsp = yyls + yysize - 1;)
      YY_@_TRACE("@: stack grows to %lu entries\n", (unsigned long) yynewsize);
    }

    /* A state without explicit actions reduces (or fails) without looking ahead. */
  yyactions:
    yyn = yypact[yystate];
    if (yyn == YYFLAG)
      goto yydefault;
    if (yytoken < 0)
    {
#if !YY_@_CLASS_API && defined(YY_@_PURE)
#ifdef YYLSP_@_NEEDED
      yychar = yylex(&yylval, &yylloc);
#else
      yychar = yylex(&yylval);
#endif
#else
      yychar = yylex();
#endif
      yytoken = YYTRANSLATE(yychar);
      YY_@_TRACE("@: next token is %s (%d)\n", yy_@_token_name(yytoken), yychar);
    }
    yyn = yy_@_lookup(yyn, yytoken, 0);
    if (yyn <= 0)
    {
      if (yyn == 0)
        goto yydefault;
      if (yyn == YYFLAG)
        goto yyerrlab;
      yyn = -yyn;
      goto yyreduce;
    }

    YY_@_TRACE("@: shifting %s\n", yy_@_token_name(yytoken));
    YY_@_PUSH_VALUE(YY_@_MOVE(yylval), yylloc);
    /* The end of the input is never consumed: the final state looks at it again. */
    if (yytoken != 0)
    {
      yychar = YYEMPTY;
      yytoken = -1;
    }
    if (yyerrstatus > 0)
      yyerrstatus--;
    yystate = yyn;
    goto yynewstate;

  yydefault:
    yyn = yydefact[yystate];
    if (yyn == 0)
      goto yyerrlab;

  yyreduce:
    yylen = yyr2[yyn];
#if YY_@_TRACING
    if (yydebug)
      yy_@_trace_rule(yyn);
#endif
    {
      YY_@_STYPE yyval = YY_@_FIRST_VALUE(yyvsp, yylen);
      int yyval_used = 0; /* whether the action mentions the rule's value, in C++ */
      YY_@_WITH_LOCATIONS(YY_@_LTYPE yyloc;)
#ifdef YYLSP_@_NEEDED
      /* The rule's location runs from its first symbol to its last; an empty rule sits at
         the end of what came before it. */
      if (yylen > 0)
      {
        yyloc.first_line = yylsp[1 - yylen].first_line;
        yyloc.first_column = yylsp[1 - yylen].first_column;
      }
      else
      {
        yyloc.first_line = yylsp[0].last_line;
        yyloc.first_column = yylsp[0].last_column;
      }
      yyloc.last_line = yylsp[0].last_line;
      yyloc.last_column = yylsp[0].last_column;
#endif
#ifdef __cplusplus
#define yyval (yyval_used = 1, yyval)
#endif
/* Next: the actions, "switch (yyn) {" with a case per rule that has one, and "}". */
$
#ifdef __cplusplus
#undef yyval
#endif
      yyssp -= yylen;
      YY_@_WITH_LOCATIONS(YY_@_POP(yylsp, yylen); YY_@_PUT(++yylsp, yyloc);)
      if (YY_@_KEEPS_FIRST_VALUE(yyval_used, yylen))
        YY_@_POP(yyvsp, yylen - 1);
      else
      {
        YY_@_POP(yyvsp, yylen);
        YY_@_PUT(++yyvsp, YY_@_MOVE(yyval));
      }
    }

    /* The goto on the rule's left side from the state the reduction uncovered. */
    yyn = yyr1[yyn] - YYNTBASE;
    yystate = yy_@_lookup(yypgoto[yyn], *yyssp, yydefgoto[yyn]);
    if (yylen == 0)
      goto yynewstate;
    /* The stack is no deeper than before the reduction: it has room. */
    YY_@_ENTER(yystate);
    goto yyactions;

  yyerrlab:
    YY_@_TRACE("@: syntax error on %s in state %d\n", yy_@_token_name(yytoken), yystate);
    if (yyerrstatus == 0)
    {
      ++yynerrs;
#if YY_@_VERBOSE
      {
        size_t yysize = yy_@_syntax_message(0, yystate, yytoken);
        char *yymessage = (char *) malloc(yysize + 1);
        if (yymessage)
        {
          yy_@_syntax_message(yymessage, yystate, yytoken);
#if YY_@_EXCEPTIONS
          try
          {
            yyerror(yymessage);
          }
          catch (...)
          {
            free(yymessage);
            throw;
          }
#else
          yyerror(yymessage);
#endif
          free(yymessage);
        }
        else
          yyerror("syntax error");
      }
#else
      yyerror("syntax error");
#endif
    }
    yylen = 0;
    goto yyerrorlab;

    /* Recovery.  YYERROR comes here with the right side of its rule still on the stacks. */
  yyerrorlab:
    YY_@_POP_ENTRIES(yylen);
    yystate = *yyssp;
    /* No token was shifted since the last error: the lookahead cannot be used. */
    if (yyerrstatus == 3 && yytoken >= 0)
    {
      if (yytoken == 0)
        goto yyabortlab;
      YY_@_TRACE("@: discarding %s\n", yy_@_token_name(yytoken));
      yychar = YYEMPTY;
      yytoken = -1;
    }
    yyerrstatus = 3;
    /* Pop states until one shifts the error token. */
    for (;;)
    {
      yyn = yypact[yystate];
      if (yyn != YYFLAG)
      {
        yyn += YY_@_ERROR_TOKEN;
        if (yyn >= 0 && yyn <= YYLAST && yycheck[yyn] == YY_@_ERROR_TOKEN)
        {
          yyn = yytable[yyn];
          if (yyn > 0)
            break;
        }
      }
      if (yyssp == yyss)
        goto yyabortlab;
      YY_@_TRACE("@: popping state %d\n", yystate);
      YY_@_POP_ENTRIES(1);
      yystate = *yyssp;
    }
    YY_@_TRACE("@: shifting error\n");
    YY_@_PUSH_VALUE(YY_@_ERROR_VALUE, yylloc);
    yystate = yyn;
    goto yynewstate;
  }
#if YY_@_EXCEPTIONS
  catch (...)
  {
    YY_@_RELEASE_STACKS();
    throw;
  }
#endif

yyacceptlab:
  YY_@_TRACE("@: accepted\n");
  yyresult = 0;
  goto yyreturn;

yyabortlab:
  YY_@_TRACE("@: aborted\n");
  yyresult = 1;
  goto yyreturn;

yyoverflowlab:
  yyerror("parser stack exhausted");
  yyresult = 2;
  goto yyreturn;

yyreturn:
  YY_@_RELEASE_STACKS();
  return yyresult;
}
