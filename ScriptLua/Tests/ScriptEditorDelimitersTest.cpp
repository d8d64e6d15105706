/*
 * Feeds one short Lua source through the text tokenizer with the editor's delimiter set and checks
 * the tokens in order, with line ends asked for as tokens and no operators supplied.
 */
#include "ScriptLua/ScriptEditorDelimiters.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>

TEST(ScriptEditorDelimiters, TokenizeScriptCommentsAndStrings) {
  const char *strSource = "--[[ long\ncomment ]] x = 'a' .. [[multi\nline]] -- rest\n\"q\"";
  CTextTokenizer tt(strSource, "script.lua");
  tt.tt_atdDelimiters = scr_atdEditorDelimiters;
  tt.tt_bLineEndTokens = TRUE;
  CExceptionContext ec;
  CToken *ptok = tt.NextToken(ec);
  ASSERT_NE(ptok, nullptr);
  EXPECT_EQ(ptok->tok_iID, TID_COMMENT);
  EXPECT_STREQ(ptok->tok_strText, "--[[ long\ncomment ]]");
  EXPECT_EQ(tt.NextToken(ec)->tok_iID, TID_IDENTIFIER);
  EXPECT_EQ(tt.NextToken(ec)->tok_iID, TID_INVALID);  // no operators given
  ptok = tt.NextToken(ec);
  EXPECT_EQ(ptok->tok_iID, TID_CONST_STRING);
  EXPECT_STREQ(ptok->tok_strText, "a");
  // The two dots of .. come out as one token each, so two calls pass over them.
  tt.NextToken(ec);
  tt.NextToken(ec);
  ptok = tt.NextToken(ec);
  EXPECT_EQ(ptok->tok_iID, TID_CONST_STRING);
  EXPECT_STREQ(ptok->tok_strText, "multi\nline");
  EXPECT_EQ(tt.NextToken(ec)->tok_iID, TID_COMMENT);
  // The line ends inside the long comment and the long string gave no token of their own.
  EXPECT_EQ(tt.NextToken(ec)->tok_iID, TID_LINE_END);
  EXPECT_STREQ(tt.NextToken(ec)->tok_strText, "q");
  EXPECT_EQ(tt.NextToken(ec)->tok_iID, TID_END);
}
