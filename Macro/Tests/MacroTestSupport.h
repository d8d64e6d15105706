#pragma once
// For the macro-language tests: the reflected engine declared once, a
// fresh parse-error list per test, programs made from text, their rebuilt
// text, and two trees compared member by member through the reflection.

#include "Macro/Program/MacroProgram.h"
#include <gtest/gtest.h>
#include <string>

class MacroTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

// A new program parsed from the text (its own functions replaced).
CMacroProgram *mttParse(const char *strText);
// Rebuilds the program's text and returns it.
std::string mttText(CMacroProgram *pmp);
// The parse-error messages recorded so far, in order.
std::vector<std::string> mttErrors(void);
void mttDelete(CMacroProgram *pmp);

// Whether two values of a type are equal member by member (members that
// are neither saved nor copied are skipped); on a difference, the path of
// the first one is in strWhere.
bool mttValuesEqual(CDataType *pdt, const void *pvA, const void *pvB, std::string &strWhere);
// Whether the function lists of two programs are equal that way.
bool mttTreesEqual(CMacroProgram *pmpA, CMacroProgram *pmpB, std::string &strWhere);

// The first statement of the program's first function; null when none.
CMacroStatement *mttFirstStatement(CMacroProgram *pmp);
