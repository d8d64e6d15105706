/*
 * Completes the word before the cursor one candidate at a time, walking on with each call.
 * Complete finds the word, resets the CNameCompleter when the word changed, and sends a plain name
 * to CompleteGlobal and a dotted one to CompleteMember, which picks a prefix walk or a cycle. The
 * completer holds only the word and indices, and the type's entries are rebuilt on each step. To
 * walk on, a caller must pass the originally typed word again, since a completed word that differs
 * from it starts a new walk.
 */
#include "Console/Completion/NameCompleter.h"
#include "Console/Completion/CompletionCandidates.h"
#include "Console/Completion/CompletionCharacters.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <algorithm>
#include <cstring>

namespace {

// The walk of callers that keep none of their own.
CNameCompleter nc_ncShell;

CString FunctionCandidate(const char *strName, INDEX &ctCursorBack) {
  ctCursorBack = 1;
  return CString(strName) + "()";
}

// A global's name, or else its alias, when it begins with the word (an alias
// with a blank is a display text, never typed).
CString OfferedGlobal(const CDeclaredGlobal &dg, const CString &strWord) {
  if (!conIsCompletionGlobal(&dg)) return CString();
  // The prefix test includes the brackets, so a typed word still matches a function by its bare
  // name.
  const CString strOffered = conOfferedName(dg);
  if (strHasPrefixNoCase(strOffered, strWord)) return strOffered;
  const char *strAlias = dg.dg_idAlias.GetName();
  if (dg.dg_idAlias.IsEmpty() || strchr(strAlias, ' ') != nullptr || !strHasPrefixNoCase(strAlias, strWord)) {
    return CString();
  }
  return conIsFunctionGlobal(&dg) ? CString(strAlias) + "()" : CString(strAlias);
}

// The next or previous global for the word; the word itself when the walk
// has run past the end (a walk over the globals never wraps).
CString CompleteGlobal(CNameCompleter &nc, const CString &strWord, BOOL bForward) {
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  const INDEX ctGlobals = apdg.Count();
  // -1 stands for a walk not yet begun. Forward it leads to index 0 by itself; backward it must
  // become the count, so that the first step lands on the last global.
  if (!bForward && nc.nc_iGlobal == -1) nc.nc_iGlobal = ctGlobals;
  // Each step moves at most to one past either end.
  nc.nc_iGlobal = std::clamp<INDEX>(nc.nc_iGlobal, -1, ctGlobals);
  const INDEX iStep = bForward ? 1 : -1;
  for (INDEX i = nc.nc_iGlobal + iStep; i >= 0 && i < ctGlobals; i += iStep) {
    if (apdg[i] == nullptr) continue;
    const CString strOffered = OfferedGlobal(*apdg[i], strWord);
    if (strOffered.IsEmpty()) continue;
    nc.nc_iGlobal = i;
    return strOffered;
  }
  // A miss moves the index by one only, so turning round offers the last candidate again: after a
  // match at 7 a forward miss stores 8, and the next backward call starts at 7.
  nc.nc_iGlobal = bForward ? std::min(nc.nc_iGlobal + 1, ctGlobals) : std::max<INDEX>(nc.nc_iGlobal - 1, -1);
  // The empty result makes Complete return the text and cursor as they were given.
  return CString();
}

// The member candidate for a dotted word, or empty.
CString CompleteMember(CNameCompleter &nc, const CString &strWord, BOOL bForward, INDEX &ctCursorBack) {
  CStaticStackArray<CString> astrComponents;
  SplitPath(strWord, astrComponents);
  if (astrComponents.Count() < 2) return CString();
  // SplitPath puts the last component first, so this is the text after the last "."; skipping it
  // below resolves the type of everything before it.
  nc.nc_strMemberPrefix = astrComponents[0];
  const CDataType_Struct *pdts = conResolvePathType(astrComponents, 1);
  if (pdts == nullptr) return CString();
  if (nc.nc_strMemberPrefix.IsEmpty()) {
    // The index is moved here and wrapped in CycleMember. From -1, forward gives 0, while backward
    // gives -2, which wraps to the last entry.
    nc.nc_iCycle += bForward ? 1 : -1;
    return CycleMember(nc, *pdts, ctCursorBack);
  }
  // A typed prefix completes right after the root only.
  if (astrComponents.Count() != 2) return CString();
  return bForward ? NextMember(nc, *pdts, ctCursorBack) : PreviousMember(nc, *pdts, ctCursorBack);
}

CString Complete(CNameCompleter &nc, const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence,
                 BOOL bForward) {
  const CString strInput(strNonNull(strText));
  iCursor = std::clamp<INDEX>(iCursor, 0, strInput.Length());
  iNewCursor = iCursor;
  if (bNewSequence) nc.Reset();
  const CString strBefore = strInput.Left(iCursor);
  // Identifier characters after the cursor stay in the text behind the candidate; only the part
  // before the cursor is replaced.
  const CString strAfter = strInput.Right(strInput.Length() - iCursor);
  const INDEX iWord = conLastNotInSet(strBefore, CON_IDENTIFIER_CHARS) + 1;
  const CString strWord = strBefore.Right(strBefore.Length() - iWord);
  if (strWord.IsEmpty()) return strInput;
  // Case is ignored, so retyping the word in another case continues the walk. After a reset the
  // stored word is empty and differs from the word here, which makes this branch store the new
  // one.
  if (strCompareNoCase(strWord, nc.nc_strWord) != 0) {
    nc.Reset();
    nc.nc_strWord = strWord;
  }
  CString strHead = strBefore.Left(iWord);
  CString strCandidate;
  INDEX ctCursorBack = 0;
  const INDEX iLastPoint = strFindLastCharNoCase(strWord, '.');
  if (iLastPoint >= 0) {
    strCandidate = CompleteMember(nc, strWord, bForward, ctCursorBack);
    // Only the last component is replaced: for "echo pos.x" the head becomes "echo pos." and the
    // candidate takes the place of "x".
    strHead += strWord.Left(iLastPoint + 1);
  } else {
    strCandidate = CompleteGlobal(nc, strWord, bForward);
    if (strHasSuffix(strCandidate, "()")) ctCursorBack = 1;
  }
  // The walk's indices may have moved even though the text is returned unchanged.
  if (strCandidate.IsEmpty()) return strInput;
  const CString strCompleted = strHead + strCandidate;
  iNewCursor = strCompleted.Length() - ctCursorBack;
  return strCompleted + strAfter;
}

}  // namespace

// -1 in an index means that nothing has been offered yet; both directions take it as the start of
// a walk.
void CNameCompleter::Reset(void) {
  nc_strWord = "";
  nc_iGlobal = -1;
  nc_strMemberPrefix = "";
  nc_iMember = -1;
  nc_iFunction = -1;
  nc_iCycle = -1;
}

// Gives at least one component, an empty one for null or empty text. "var." gives an empty
// component and then "var"; CompleteMember recognizes a trailing "." by that empty first entry.
void SplitPath(const char *strPath, CStaticStackArray<CString> &astrComponents) {
  astrComponents.PopAll();
  const char *strRest = strNonNull(strPath);
  CStaticStackArray<CString> astrInOrder;
  for (;;) {
    const char *pchPoint = strchr(strRest, '.');
    CString &strComponent = astrInOrder.Push();
    if (pchPoint == nullptr) {
      strComponent = strRest;
      break;
    }
    strComponent.Assign(strRest, (INDEX)(pchPoint - strRest));
    strRest = pchPoint + 1;
  }
  for (INDEX i = astrInOrder.Count() - 1; i >= 0; i--) astrComponents.Push(astrInOrder[i]);
}

CString NextMember(CNameCompleter &nc, const CDataType_Struct &dts, INDEX &ctCursorBack) {
  ctCursorBack = 0;
  const CTypeEntries te(dts);
  // nc_iMember stays at the last member offered while functions are walked, so this loop finds
  // nothing more and control falls through. With members pos, rot, pad, a function print and the
  // prefix "p", the calls give pos, pad, print(), then the empty string.
  for (INDEX i = std::max<INDEX>(nc.nc_iMember + 1, 0); i < te.MemberCount(); i++) {
    if (!strHasPrefixNoCase(te.MemberName(i), nc.nc_strMemberPrefix)) continue;
    nc.nc_iMember = i;
    return te.MemberName(i);
  }
  for (INDEX i = std::max<INDEX>(nc.nc_iFunction + 1, 0); i < te.FunctionCount(); i++) {
    if (!strHasPrefixNoCase(te.FunctionName(i), nc.nc_strMemberPrefix)) continue;
    nc.nc_iFunction = i;
    return FunctionCandidate(te.FunctionName(i), ctCursorBack);
  }
  nc.nc_iMember = -1;
  nc.nc_iFunction = -1;
  return CString();
}

CString PreviousMember(CNameCompleter &nc, const CDataType_Struct &dts, INDEX &ctCursorBack) {
  ctCursorBack = 0;
  const CTypeEntries te(dts);
  // After member 0 this gives -1, which skips the loop and goes on to the functions. The std::min
  // keeps an index stored for a longer list within this type's members.
  const INDEX iMemberFrom = nc.nc_iMember == -1 ? te.MemberCount() - 1 : std::min(nc.nc_iMember - 1, te.MemberCount() - 1);
  for (INDEX i = iMemberFrom; i >= 0; i--) {
    if (!strHasPrefixNoCase(te.MemberName(i), nc.nc_strMemberPrefix)) continue;
    nc.nc_iMember = i;
    return te.MemberName(i);
  }
  const INDEX iFunctionFrom =
    nc.nc_iFunction == -1 ? te.FunctionCount() - 1 : std::min(nc.nc_iFunction - 1, te.FunctionCount() - 1);
  for (INDEX i = iFunctionFrom; i >= 0; i--) {
    if (!strHasPrefixNoCase(te.FunctionName(i), nc.nc_strMemberPrefix)) continue;
    nc.nc_iFunction = i;
    return FunctionCandidate(te.FunctionName(i), ctCursorBack);
  }
  nc.nc_iMember = -1;
  nc.nc_iFunction = -1;
  return CString();
}

CString CycleMember(CNameCompleter &nc, const CDataType_Struct &dts, INDEX &ctCursorBack) {
  ctCursorBack = 0;
  const CTypeEntries te(dts);
  const INDEX ctEntries = te.MemberCount() + te.FunctionCount();
  if (ctEntries == 0) return CString();
  // With 3 members and 2 functions, an index of 5 becomes 0 and a negative one becomes 4, which is
  // function 1. The wrapped value is stored, so the caller's next step starts from a valid entry.
  if (nc.nc_iCycle >= ctEntries) nc.nc_iCycle = 0;
  if (nc.nc_iCycle < 0) nc.nc_iCycle = ctEntries - 1;
  if (nc.nc_iCycle < te.MemberCount()) return te.MemberName(nc.nc_iCycle);
  return FunctionCandidate(te.FunctionName(nc.nc_iCycle - te.MemberCount()), ctCursorBack);
}

void conResetCompletion(void) { nc_ncShell.Reset(); }

CString conCompleteForward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence) {
  return Complete(nc_ncShell, strText, iCursor, iNewCursor, bNewSequence, TRUE);
}

CString conCompleteBackward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence) {
  return Complete(nc_ncShell, strText, iCursor, iNewCursor, bNewSequence, FALSE);
}

// A direction of 0 walks backward, as a negative one does.
CString conComplete(CNameCompleter &nc, const char *strText, INDEX iCursor, INDEX iDirection, INDEX &iNewCursor,
                    BOOL bNewSequence) {
  return Complete(nc, strText, iCursor, iNewCursor, bNewSequence, iDirection > 0);
}
