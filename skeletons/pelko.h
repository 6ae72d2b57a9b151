/* Declarations of a parser made by pelko++, for the code that calls it: token numbers,
   value and location types, and the yacc functions and globals (C, or C++ with
   %define C_API 1) or the parser class (C++).  The class is declared here exactly as in
   the parser file, so every translation unit sees the same layout. */
$

#define YY_@_FLAG(x) ((x + 0) != 0 || (~(~x + 0) == 0 && ~(~x + 1) == 1))

#if defined(__cplusplus) && !YY_@_FLAG(YY_@_C_API)
#define YY_@_CLASS_API 1
#else
#define YY_@_CLASS_API 0
#endif
$

#ifdef YY_@_DEBUG
#if YY_@_FLAG(YY_@_DEBUG)
#define YY_@_TRACE_WANTED 1
#endif
#undef YY_@_DEBUG
#endif
$

#ifdef YY_@_DEBUG
#if !YY_@_CLASS_API
extern int YY_@_DEBUG;
#define YY_@_DEBUG_RENAMED 1
#endif
#undef YY_@_DEBUG
#endif
$

#if !defined(YY_@_DEBUG) && defined(YY_@_TRACE_WANTED)
#define YY_@_DEBUG 1
#endif
$

#ifndef YY_@_STYPE
#if defined(YYSTYPE) && !YY_@_CLASS_API
#define YY_@_STYPE YYSTYPE
#else
#define YY_@_STYPE int
#endif
#endif

#ifndef YY_@_LTYPE
#if defined(YYLTYPE) && !YY_@_CLASS_API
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

#define YY_@_JOIN(a, b) YY_@_JOIN_(a, b)
#define YY_@_JOIN_(a, b) a##b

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
#ifndef YYSTYPE
#define YYSTYPE YY_@_STYPE
#endif
#ifndef YYLTYPE
#define YYLTYPE YY_@_LTYPE
#endif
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
#ifndef YY_@_PARSE_PARAM
#define YY_@_PARSE_PARAM void
#endif
#endif

#if !YY_@_CLASS_API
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

#if YY_@_CLASS_API
class YY_@_CLASS YY_@_INHERIT
{
 public:
#if YY_@_FLAG(YY_@_USE_CONST_TOKEN)
$
#else
  enum yytoken_numbers
  {
    yytoken_none = 0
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
