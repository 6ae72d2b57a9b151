/* Declarations of a parser made by pelko++, for the code that calls it: token numbers,
   value and location types, and the yacc functions and globals or the parser class (see
   [interface choice]).  The blocks marked as shared are the same text as in the parser
   file, so every translation unit sees the same choices and the same class layout. */
/* Next: the grammar's %union type, %define and %header{ text. */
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
/* Next: YY_@_PURE when the grammar says %pure_parser. */
$

#ifdef YY_@_DEBUG
#if YY_@_FLAG(YY_@_DEBUG)
#define YY_@_TRACE_WANTED 1
#endif
#undef YY_@_DEBUG
#endif
/* Next: with -p, the renamed external names YY_@_PARSE, _LEX, _ERROR, _LVAL, _CHAR and
   _DEBUG. */
$

#ifdef YY_@_DEBUG
#if !YY_@_CLASS_API
extern int YY_@_DEBUG;
#define YY_@_DEBUG_RENAMED 1
#endif
#undef YY_@_DEBUG
#endif
/* Next: with -t, YY_@_DEBUG 1. */
$

#if !defined(YY_@_DEBUG) && defined(YY_@_TRACE_WANTED)
#define YY_@_DEBUG 1
#endif
/* Next: with -t, YY_@_LSP_NEEDED when an action uses locations. */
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

/* The external names of the C interface, renamed by a name prefix (-p) or %define. */
#if !YY_@_CLASS_API
#ifdef YY_@_PARSE
#ifndef YY_@_NERRS
#define YY_@_NERRS YY_@_JOIN(YY_@_PARSE, _nerrs)
#endif
#ifndef YY_@_LLOC
#define YY_@_LLOC YY_@_JOIN(YY_@_PARSE, _lloc)
#endif
#else
#define YY_@_PARSE yyparse
#endif
#ifndef YY_@_LEX
#define YY_@_LEX yylex
#endif
#ifndef YY_@_ERROR
#define YY_@_ERROR yyerror
#endif
#ifndef YY_@_LVAL
#define YY_@_LVAL yylval
#endif
#ifndef YY_@_CHAR
#define YY_@_CHAR yychar
#endif
#ifndef YY_@_NERRS
#define YY_@_NERRS yynerrs
#endif
#ifndef YY_@_LLOC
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
#ifndef YY_@_PURE
int YY_@_LEX(void);
extern YY_@_STYPE YY_@_LVAL;
extern YY_@_LTYPE YY_@_LLOC;
extern int YY_@_CHAR;
extern int YY_@_NERRS;
#endif
#ifndef YY_@_DEBUG_RENAMED
extern int yydebug;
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
