/*
 * Toggles the profile output filter kept in prfReportState and finds the first scope whose name
 * contains it; both functions read that one text, so the search follows the latest selection.
 */
#include "Engine/Core/Profiler/ProfileFilter.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include <vector>

void prfSelectProfileOutputFilter(const char *strLineName, const char *strScopePath) {
  CString &strFilter = prfReportState.prs_strOutputFilter;
  const CString strName(strNonNull(strLineName));
  // Selecting "Physics" twice sets the filter and then empties it; selecting "Sound" in between
  // replaces it instead.
  strFilter = strFilter == strName ? CString() : strName;
  conInfo("Profile output filter set to \"%1\"\n", strNonNull(strScopePath));
}

CProfileTimer *prfFindNodeByFilter(CProfileTimer *ppt) {
  const CString &strFilter = prfReportState.prs_strOutputFilter;
  // A stack rather than recursion: a long chain of siblings stays shallow.
  std::vector<CProfileTimer *> appt;
  if (ppt != nullptr) appt.push_back(ppt);
  while (!appt.empty()) {
    CProfileTimer *pptNode = appt.back();
    appt.pop_back();
    if (strFindNoCase(pptNode->pt_idName.GetName(), strFilter) >= 0) return pptNode;
    if (CProfileTimer *pptSibling = pptNode->GetNextSibling()) appt.push_back(pptSibling);
    // Pushed after the sibling, so the child is popped first and its whole subtree is searched
    // before the sibling.
    if (CProfileTimer *pptChild = pptNode->GetFirstChild()) appt.push_back(pptChild);
  }
  return nullptr;
}
