/* Parser driver of pelko++.  This text is copied into every generated parser around the
   grammar's tables; each at-sign becomes the parser name and each section separator ends
   a section.  A C compiler gets the yacc functions and globals, a C++ compiler a parser
   class (unless the grammar says %define C_API 1). */
$

/* A %define word is "on" when it is defined empty or with a value other than 0. */
#define YY_@_FLAG(x) ((x + 0) != 0 || (~(~x + 0) == 0 && ~(~x + 1) == 1))

#if defined(__cplusplus) && !YY_@_FLAG(YY_@_C_API)
#define YY_@_CLASS_API 1
#else
#define YY_@_CLASS_API 0
#endif

#ifdef __cplusplus
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#else
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#endif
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
$

#if !defined(YY_@_DEBUG) && defined(YY_@_TRACE_WANTED)
#define YY_@_DEBUG 1
#endif
$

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
#ifndef YYSTYPE
#define YYSTYPE YY_@_STYPE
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
#ifndef YYLTYPE
#define YYLTYPE YY_@_LTYPE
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
/* The external names; a name prefix (-p) or %define renames them, and then the yacc names
   stand for the new ones in this file.  The two names without a prefix macro follow the
   renamed parse function. */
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
#ifndef YY_@_PARSE_PARAM
#define YY_@_PARSE_PARAM void
#endif
#endif

/* Token numbers: macros for the C interface, class members otherwise. */
#if !YY_@_CLASS_API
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
#if YY_@_CLASS_API && YY_@_FLAG(YY_@_USE_CONST_TOKEN)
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
$

#if !YY_@_TRACING
#undef YY_@_DEBUG
#endif

#ifndef YYINITDEPTH
#define YYINITDEPTH 200
#endif
#ifndef YYMAXDEPTH
#define YYMAXDEPTH 10000
#endif
#define YY_@_INITIAL_DEPTH (YYINITDEPTH < YYMAXDEPTH ? YYINITDEPTH : YYMAXDEPTH)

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

#ifdef __cplusplus
/* Before an action, the rule's value holds a copy of the first right-side value when
   values are plain data, as in C.  Other values are not copied: when the action does not
   mention the rule's value, the first right-side value is moved into it afterwards. */
template <bool yyplain>
struct yy_@_value_moves
{
  static void before(YY_@_STYPE &yyto, YY_@_STYPE &yyfrom) { yyto = yyfrom; }
  static void after(YY_@_STYPE &, YY_@_STYPE &) {}
};
template <>
struct yy_@_value_moves<false>
{
  static void before(YY_@_STYPE &, YY_@_STYPE &) {}
  static void after(YY_@_STYPE &yyto, YY_@_STYPE &yyfrom) { yyto = std::move(yyfrom); }
};
typedef yy_@_value_moves<std::is_trivially_copyable<YY_@_STYPE>::value> yy_@_values;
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

/* The parse.  Three stacks grow together: states, values and (when actions use them)
   locations; entry 0 belongs to state 0.  After a state is entered every stack has room
   for one more entry. */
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
#ifdef __cplusplus
  YY_@_STYPE yylval{};
  YY_@_LTYPE yylloc{};
#else
  YY_@_STYPE yylval;
  YY_@_LTYPE yylloc;
#endif
#endif
#ifdef __cplusplus
  std::vector<short> yyss;
  std::vector<YY_@_STYPE> yyvs;
#ifdef YYLSP_@_NEEDED
  std::vector<YY_@_LTYPE> yyls;
#endif
#else
  short yyssa[YY_@_INITIAL_DEPTH];
  YY_@_STYPE yyvsa[YY_@_INITIAL_DEPTH];
  short *yyss = yyssa;
  short *yyssp = yyss;
  YY_@_STYPE *yyvs = yyvsa;
  YY_@_STYPE *yyvsp = yyvs;
  YY_@_STYPE yyval;
#ifdef YYLSP_@_NEEDED
  YY_@_LTYPE yylsa[YY_@_INITIAL_DEPTH];
  YY_@_LTYPE *yyls = yylsa;
  YY_@_LTYPE *yylsp = yyls;
  YY_@_LTYPE yyloc;
#endif
  size_t yystacksize = YY_@_INITIAL_DEPTH;
#endif

  (void) yydebug;
#if YY_@_VERBOSE && !YY_@_TRACING
  (void) yyprhs;
  (void) yyrhs;
  (void) yyrline;
#endif
  yychar = YYEMPTY;
  yynerrs = 0;
#ifdef __cplusplus
  yyss.reserve(YY_@_INITIAL_DEPTH);
  yyvs.reserve(YY_@_INITIAL_DEPTH);
  yyvs.emplace_back();
#ifdef YYLSP_@_NEEDED
  yyls.reserve(YY_@_INITIAL_DEPTH);
  yyls.push_back(yylloc);
#endif
#else
#ifdef YY_@_PURE
  memset(&yylval, 0, sizeof yylval);
  memset(&yylloc, 0, sizeof yylloc);
#endif
  memset(&yyval, 0, sizeof yyval);
  memset(yyvsp, 0, sizeof *yyvsp);
#ifdef YYLSP_@_NEEDED
  memset(&yyloc, 0, sizeof yyloc);
  *yylsp = yylloc;
#endif
#endif
  goto yysetstate;

yynewstate:
#ifndef __cplusplus
  ++yyssp;
#endif
yysetstate:
#ifdef __cplusplus
  yyss.push_back((short) yystate);
#else
  *yyssp = (short) yystate;
#endif
  YY_@_TRACE("@: entering state %d\n", yystate);
  if (yystate == YYFINAL)
    goto yyacceptlab;

#ifdef __cplusplus
  if (yyss.size() == yyss.capacity())
  {
    size_t yynewsize = 2 * yyss.size();
    if (yyss.size() >= (size_t) YYMAXDEPTH)
      goto yyoverflowlab;
    if (yynewsize > (size_t) YYMAXDEPTH)
      yynewsize = YYMAXDEPTH;
    yyss.reserve(yynewsize);
    yyvs.reserve(yynewsize);
#ifdef YYLSP_@_NEEDED
    yyls.reserve(yynewsize);
#endif
    YY_@_TRACE("@: stack grows to %lu entries\n", (unsigned long) yynewsize);
  }
#else
  if ((size_t) (yyssp - yyss) + 1 >= yystacksize)
  {
    size_t yysize = (size_t) (yyssp - yyss) + 1;
    size_t yynewsize = 2 * yystacksize;
    short *yynewss;
    YY_@_STYPE *yynewvs;
#ifdef YYLSP_@_NEEDED
    YY_@_LTYPE *yynewls;
#endif
    if (yystacksize >= (size_t) YYMAXDEPTH)
      goto yyoverflowlab;
    if (yynewsize > (size_t) YYMAXDEPTH)
      yynewsize = YYMAXDEPTH;
    yynewss = (short *) malloc(yynewsize * sizeof *yynewss);
    yynewvs = (YY_@_STYPE *) malloc(yynewsize * sizeof *yynewvs);
#ifdef YYLSP_@_NEEDED
    yynewls = (YY_@_LTYPE *) malloc(yynewsize * sizeof *yynewls);
    if (!yynewls)
    {
      free(yynewss);
      yynewss = 0;
    }
#endif
    if (!yynewss || !yynewvs)
    {
      free(yynewss);
      free(yynewvs);
      goto yyoverflowlab;
    }
    memcpy(yynewss, yyss, yysize * sizeof *yyss);
    memcpy(yynewvs, yyvs, yysize * sizeof *yyvs);
#ifdef YYLSP_@_NEEDED
    memcpy(yynewls, yyls, yysize * sizeof *yyls);
#endif
    if (yyss != yyssa)
    {
      free(yyss);
      free(yyvs);
#ifdef YYLSP_@_NEEDED
      free(yyls);
#endif
    }
    yyss = yynewss;
    yyssp = yyss + yysize - 1;
    yyvs = yynewvs;
    yyvsp = yyvs + yysize - 1;
#ifdef YYLSP_@_NEEDED
    yyls = yynewls;
    yylsp = yyls + yysize - 1;
#endif
    yystacksize = yynewsize;
    YY_@_TRACE("@: stack grows to %lu entries\n", (unsigned long) yynewsize);
  }
#endif

  /* A state without explicit actions reduces (or fails) without looking ahead. */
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
  yyn += yytoken;
  if (yyn < 0 || yyn > YYLAST || yycheck[yyn] != yytoken)
    goto yydefault;
  yyn = yytable[yyn];
  if (yyn < 0)
  {
    if (yyn == YYFLAG)
      goto yyerrlab;
    yyn = -yyn;
    goto yyreduce;
  }
  if (yyn == 0)
    goto yyerrlab;

  YY_@_TRACE("@: shifting %s\n", yy_@_token_name(yytoken));
#ifdef __cplusplus
  yyvs.push_back(std::move(yylval));
#ifdef YYLSP_@_NEEDED
  yyls.push_back(yylloc);
#endif
#else
  *++yyvsp = yylval;
#ifdef YYLSP_@_NEEDED
  *++yylsp = yylloc;
#endif
#endif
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
#ifdef __cplusplus
    YY_@_STYPE yyval_storage{};
    bool yyval_used = false;
    YY_@_STYPE *yyvsp = &yyvs.back();
#ifdef YYLSP_@_NEEDED
    YY_@_LTYPE *yylsp = &yyls.back();
    YY_@_LTYPE yyloc;
#endif
    if (yylen > 0)
      yy_@_values::before(yyval_storage, yyvsp[1 - yylen]);
#else
    if (yylen > 0)
      yyval = yyvsp[1 - yylen];
#endif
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
#define yyval (yyval_used = true, yyval_storage)
#endif
$
#ifdef __cplusplus
#undef yyval
    if (!yyval_used && yylen > 0)
      yy_@_values::after(yyval_storage, yyvsp[1 - yylen]);
    for (int yyi = 0; yyi < yylen; yyi++)
    {
      yyss.pop_back();
      yyvs.pop_back();
#ifdef YYLSP_@_NEEDED
      yyls.pop_back();
#endif
    }
    yyvs.push_back(std::move(yyval_storage));
#ifdef YYLSP_@_NEEDED
    yyls.push_back(yyloc);
#endif
  }
  yystate = yyss.back();
#else
    yyssp -= yylen;
    yyvsp -= yylen;
    *++yyvsp = yyval;
#ifdef YYLSP_@_NEEDED
    yylsp -= yylen;
    *++yylsp = yyloc;
#endif
  }
  yystate = *yyssp;
#endif

  /* The goto on the rule's left side from the state the reduction uncovered. */
  yyn = yyr1[yyn] - YYNTBASE;
  {
    int yyslot = yypgoto[yyn] + yystate;
    if (yyslot >= 0 && yyslot <= YYLAST && yycheck[yyslot] == yystate)
      yystate = yytable[yyslot];
    else
      yystate = yydefgoto[yyn];
  }
  goto yynewstate;

yyerrlab:
  YY_@_TRACE("@: syntax error on %s in state %d\n", yy_@_token_name(yytoken), yystate);
  if (yyerrstatus == 0)
  {
    ++yynerrs;
#if YY_@_VERBOSE
    {
      size_t yysize = yy_@_syntax_message(0, yystate, yytoken);
#ifdef __cplusplus
      std::string yymessage(yysize, ' ');
      yy_@_syntax_message(&yymessage[0], yystate, yytoken);
      yyerror(yymessage.c_str());
#else
      char *yymessage = (char *) malloc(yysize + 1);
      if (yymessage)
      {
        yy_@_syntax_message(yymessage, yystate, yytoken);
        yyerror(yymessage);
        free(yymessage);
      }
      else
        yyerror("syntax error");
#endif
    }
#else
    yyerror("syntax error");
#endif
  }
  yylen = 0;
  goto yyerrorlab;

  /* Recovery.  YYERROR comes here with the right side of its rule still on the stacks. */
yyerrorlab:
#ifdef __cplusplus
  for (int yyi = 0; yyi < yylen; yyi++)
  {
    yyss.pop_back();
    yyvs.pop_back();
#ifdef YYLSP_@_NEEDED
    yyls.pop_back();
#endif
  }
  yystate = yyss.back();
#else
  yyssp -= yylen;
  yyvsp -= yylen;
#ifdef YYLSP_@_NEEDED
  yylsp -= yylen;
#endif
  yystate = *yyssp;
#endif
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
#ifdef __cplusplus
    if (yyss.size() == 1)
      goto yyabortlab;
    YY_@_TRACE("@: popping state %d\n", yystate);
    yyss.pop_back();
    yyvs.pop_back();
#ifdef YYLSP_@_NEEDED
    yyls.pop_back();
#endif
    yystate = yyss.back();
#else
    if (yyssp == yyss)
      goto yyabortlab;
    YY_@_TRACE("@: popping state %d\n", yystate);
    yyssp--;
    yyvsp--;
#ifdef YYLSP_@_NEEDED
    yylsp--;
#endif
    yystate = *yyssp;
#endif
  }
  YY_@_TRACE("@: shifting error\n");
#ifdef __cplusplus
  yyvs.emplace_back();
#ifdef YYLSP_@_NEEDED
  yyls.push_back(yylloc);
#endif
#else
  *++yyvsp = yylval;
#ifdef YYLSP_@_NEEDED
  *++yylsp = yylloc;
#endif
#endif
  yystate = yyn;
  goto yynewstate;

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
#ifndef __cplusplus
  if (yyss != yyssa)
  {
    free(yyss);
    free(yyvs);
#ifdef YYLSP_@_NEEDED
    free(yyls);
#endif
  }
#endif
  return yyresult;
}
