/*
 * Builds the list of choices for the identifier at a cursor and looks up help for a name.
 * BuildChoices cuts the line into pieces with FindIdentifier, then fills the list either with
 * members, when the word has a ".", or with globals and spelling suggestions. Each path goes
 * through AddCandidate, which puts the pieces back together around the candidate. No state is kept
 * between requests apart from the identifiers of the kinds.
 */
#include "Console/Completion/CompletionList.h"
#include "Console/Completion/CompletionCandidates.h"
#include "Console/Completion/CompletionCharacters.h"
#include "Console/Completion/RConInputChoices.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/CvarHelp.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <algorithm>
#include <cstring>
#include <vector>

// Spelling suggestions: for words of at least this many characters, at most
// this many.
static constexpr INDEX CL_SUGGESTION_MIN_WORD = 3;
static constexpr INDEX CL_SUGGESTIONS_MAX = 20;

namespace {

// The pieces of the line around the identifier at the cursor.
struct SIdentifierBounds {
  CString ib_strLeft;   // before the identifier
  CString ib_strWord;   // the identifier up to the cursor
  CString ib_strRight;  // after the whole identifier
};

// For "echo sv_name 1" with the cursor at 10, the word is "sv_na", the left part "echo " and the
// right part " 1": the "me" after the cursor belongs to no piece and is replaced with the word.
// The cursor must already lie within the text.
SIdentifierBounds FindIdentifier(const CString &strText, INDEX iCursor) {
  SIdentifierBounds ib;
  const CString strBefore = strText.Left(iCursor);
  const INDEX iStart = conLastNotInSet(strBefore, CON_IDENTIFIER_CHARS) + 1;
  // The backward scan uses CON_IDENTIFIER_CHARS and this one conIsIdentifierChar; both must accept
  // the same characters, or the two ends would follow different rules.
  INDEX iEnd = iCursor;
  while (iEnd < strText.Length() && conIsIdentifierChar((UBYTE)strText[iEnd])) iEnd++;
  ib.ib_strLeft = strText.Left(iStart);
  ib.ib_strWord = strBefore.Right(iCursor - iStart);
  ib.ib_strRight = strText.Right(strText.Length() - iEnd);
  return ib;
}

// One choice with the candidate in place of the identifier; a function's
// cursor goes between its brackets.
void AddCandidate(CRConInputChoices &rcic, const SIdentifierBounds &ib, const CString &strInPlace,
                  const CString &strName, const IDENT &idKind, BOOL bHighPriority) {
  const CString strFullLine = ib.ib_strLeft + strInPlace + ib.ib_strRight;
  // With "x " on the left, "quit()" in place and " 1" on the right, the line has 10 characters.
  // Taking off the 2 on the right gives 8, just after the candidate, and the step back for a
  // function gives 7, between the brackets.
  INDEX iCursor = strFullLine.Length() - ib.ib_strRight.Length();
  if (strHasSuffix(strName, "()")) iCursor--;
  rcic.Add(strName, strFullLine, iCursor, idKind, bHighPriority);
}

IDENT KindOf(const CDeclaredGlobal &dg) {
  static const IDENT idFunction(RCCI_KIND_FUNCTION);
  static const IDENT idVariable(RCCI_KIND_VARIABLE);
  return conIsFunctionGlobal(&dg) ? idFunction : idVariable;
}

void AddGlobalCandidates(CRConInputChoices &rcic, const SIdentifierBounds &ib) {
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (!conIsCompletionGlobal(apdg[i])) continue;
    const CString strName = conOfferedName(*apdg[i]);
    if (!strHasPrefixNoCase(strName, ib.ib_strWord)) continue;
    AddCandidate(rcic, ib, strName, strName, KindOf(*apdg[i]), TRUE);
  }
}

// Resolves one level only: strPath is the text before the first ".", so for "a.b.c" the members of
// a are compared with "b.c". Member functions are not offered here.
void AddMemberCandidates(CRConInputChoices &rcic, const SIdentifierBounds &ib, const CString &strPath,
                         const char *strMemberPrefix) {
  const CDeclaredGlobal *pdg = conFindPathRoot(strPath);
  if (pdg == nullptr) return;
  const CDataType_Struct *pdts = cvarGetStructType(pdg->dg_dtlType.GetDataType());
  if (pdts == nullptr) return;
  static const IDENT idMember(RCCI_KIND_MEMBER);
  const CTypeEntries te(*pdts);
  for (INDEX i = 0; i < te.MemberCount(); i++) {
    const CString strName = te.MemberName(i);
    if (!strHasPrefixNoCase(strName, strMemberPrefix)) continue;
    // The choice shows the bare member name, but the line needs the path as well, since the whole
    // dotted word is being replaced.
    AddCandidate(rcic, ib, strPath + "." + strName, strName, idMember, TRUE);
  }
}

void AddSpellingSuggestions(CRConInputChoices &rcic, const SIdentifierBounds &ib) {
  struct SScored {
    FLOAT sc_fScore;
    const CDeclaredGlobal *sc_pdg;
  };
  std::vector<SScored> asc;
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (!conIsCompletionGlobal(apdg[i])) continue;
    // The score is taken on the offered name, so the "()" of a function counts in the comparison.
    const FLOAT fScore = strSimilarity(conOfferedName(*apdg[i]), ib.ib_strWord);
    if (fScore > 0.0f) asc.push_back({fScore, apdg[i]});
  }
  // Ties keep declaration order, so the list is the same on every request.
  std::stable_sort(asc.begin(), asc.end(), [](const SScored &sc1, const SScored &sc2) {
    return sc1.sc_fScore > sc2.sc_fScore;
  });
  // The cut must come after the sort, so that the entries dropped are those with the lowest
  // scores.
  if ((INDEX)asc.size() > CL_SUGGESTIONS_MAX) asc.resize(CL_SUGGESTIONS_MAX);
  for (const SScored &sc : asc) {
    const CString strName = conOfferedName(*sc.sc_pdg);
    AddCandidate(rcic, ib, strName, strName, KindOf(*sc.sc_pdg), FALSE);
  }
}

}  // namespace

void BuildChoices(const char *strText, INDEX iCursor, CRConInputChoices &rcic, CString &strWord) {
  rcic.Clear();
  const CString strLine(strNonNull(strText));
  iCursor = std::clamp<INDEX>(iCursor, 0, strLine.Length());
  const SIdentifierBounds ib = FindIdentifier(strLine, iCursor);
  strWord = ib.ib_strWord;
  const INDEX iPoint = strFindChar(ib.ib_strWord, '.');
  if (iPoint >= 0) {
    // The prefix points into ib's own string, past the ".". For a word ending in "." it is empty.
    AddMemberCandidates(rcic, ib, ib.ib_strWord.Left(iPoint), ib.ib_strWord.ConstData() + iPoint + 1);
    rcic.Sort();
    return;
  }
  AddGlobalCandidates(rcic, ib);
  // Sorting happens before the suggestions are added, so they are not mixed in by name.
  rcic.Sort();
  if (ib.ib_strWord.Length() >= CL_SUGGESTION_MIN_WORD) AddSpellingSuggestions(rcic, ib);
  // The earlier of two equal names survives, so a global that both begins with the word and scores
  // as similar keeps its high priority entry.
  rcic.RemoveDuplicates();
}

CString CommandHelp(const char *strWord) {
  CString strName(strNonNull(strWord));
  strName.Trim();
  // Names are offered as "quit()" but declared as "quit", so the brackets must go before the
  // comparison. Input of only blanks or "()" ends up empty and gives no help.
  strName.RemoveSuffix("()");
  if (strName.IsEmpty()) return CString();
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (!conIsCompletionGlobal(apdg[i])) continue;
    if (strCompareNoCase(apdg[i]->dg_idName.GetName(), strName) != 0) continue;
    // The first match in declaration order gives the help when several names differ only by case.
    return cvarPrintHelp(cvarGetGlobalHelpText(*apdg[i]));
  }
  return CString();
}
