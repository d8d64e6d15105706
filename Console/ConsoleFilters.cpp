/*
 * Turns the two filter texts into bit masks that the getters hand out. A change of a setting,
 * through the hint in its declaration, runs conUpdateFilters, which parses both texts again; the
 * getters just read the stored result. One name table serves both the parser and the declared
 * enum.
 */
#include "Console/ConsoleFilters.h"
#include "Console/ConsoleConstants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

BOOL con_bFiltering = TRUE;

namespace {

// Until conUpdateFilters first runs every kind passes, as -1 has all bits set.
INDEX con_iMainFilterMask = -1;
INDEX con_iLastLinesFilterMask = -1;

constexpr SDeclEnumEntry _adeeConsoleMessageType[] = {
  {CMT_NONE, "CMT_NONE", "None"},       {CMT_LOG, "CMT_LOG", "Log"},
  {CMT_TRACE, "CMT_TRACE", "Trace"},    {CMT_INFO, "CMT_INFO", "Info"},
  {CMT_DEBUG, "CMT_DEBUG", "Debug"},    {CMT_WARNING, "CMT_WARNING", "Warning"},
  {CMT_ERROR, "CMT_ERROR", "Error"},    {CMT_FATAL, "CMT_FATAL", "Fatal"},
};

INDEX KindOfItem(const char *strItem) {
  for (const SDeclEnumEntry &dee : _adeeConsoleMessageType) {
    if (strCompareNoCase(strItem, dee.dee_strDisplayText) == 0) return dee.dee_slValue;
  }
  // The same value as None, so an unknown item leaves the mask as it is.
  return 0;
}

}  // namespace

INDEX conParseMessageTypeFilter(const char *strFilter) {
  if (strFilter == nullptr) return 0;
  // Only the whole text counts as the wildcard: in "*|Info" the star is an unknown item and the
  // mask is 4.
  if (strcmp(strFilter, "*") == 0) return -1;
  CString strRest(strFilter);
  INDEX iMask = 0;
  do {
    CString strItem = CString::SplitAtFirst(strRest, "|");
    strItem.Trim();
    // "Info|Warning|Error" gives 4 | 16 | 32 = 52; a repeated item changes nothing.
    iMask |= KindOfItem(strItem);
  } while (!strRest.IsEmpty());
  return iMask;
}

void conUpdateFilters(void) {
  if (con_bFiltering) {
    con_iMainFilterMask = conParseMessageTypeFilter(con_strMainFilter);
    con_iLastLinesFilterMask = conParseMessageTypeFilter(con_strLastLinesFilter);
  } else {
    con_iMainFilterMask = -1;
    con_iLastLinesFilterMask = -1;
  }
}

INDEX conGetMainFilterMask(void) { return con_iMainFilterMask; }
INDEX conGetLastLinesFilterMask(void) { return con_iLastLinesFilterMask; }

namespace {
constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
constexpr ULONG ulSavedCvar = ulCvar | MDGF_SAVED;
// The hint names the function by text, so it must match the name declared below.
constexpr SDeclHint _adhUpdate[] = {{"onChange_func", "conUpdateFilters"}};
constexpr SDeclHint _adhUpdateVersion1[] = {{"onChange_func", "conUpdateFilters"}, {"version", "1"}};
constexpr SDeclRecord _adrConsoleFilters[] = {
  MD_FUNCTION(0, conUpdateFilters, "void"),
  mdEnum<ConsoleMessageType>("ConsoleMessageType", _adeeConsoleMessageType),
  MD_GLOBAL(con_bFiltering, "BOOL").Flags(ulCvar).Hints(_adhUpdate),
  MD_GLOBAL(con_strMainFilter, "CString").Flags(ulSavedCvar).Hints(_adhUpdateVersion1),
  MD_GLOBAL(con_strLastLinesFilter, "CString").Flags(ulSavedCvar).Hints(_adhUpdate),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/ConsoleFilters", _adrConsoleFilters);
