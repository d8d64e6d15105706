#include "Console/ConsoleFilters.h"
#include "Console/ConsoleConstants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cctype>
#include <string_view>

BOOL con_bFiltering = TRUE;

namespace {

INDEX con_iMainFilterMask = -1;
INDEX con_iLastLinesFilterMask = -1;

constexpr SDeclEnumEntry _adeeConsoleMessageType[] = {
  {CMT_NONE, "CMT_NONE", "None"},       {CMT_LOG, "CMT_LOG", "Log"},
  {CMT_TRACE, "CMT_TRACE", "Trace"},    {CMT_INFO, "CMT_INFO", "Info"},
  {CMT_DEBUG, "CMT_DEBUG", "Debug"},    {CMT_WARNING, "CMT_WARNING", "Warning"},
  {CMT_ERROR, "CMT_ERROR", "Error"},    {CMT_FATAL, "CMT_FATAL", "Fatal"},
};

BOOL IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

std::string_view Trimmed(std::string_view sv) {
  while (!sv.empty() && IsBlank(sv.front())) sv.remove_prefix(1);
  while (!sv.empty() && IsBlank(sv.back())) sv.remove_suffix(1);
  return sv;
}

BOOL EqualsIgnoringCase(std::string_view sv, const char *str) {
  const std::string_view svOther(str);
  if (sv.size() != svOther.size()) return FALSE;
  for (size_t i = 0; i < sv.size(); i++) {
    if (tolower((unsigned char)sv[i]) != tolower((unsigned char)svOther[i])) return FALSE;
  }
  return TRUE;
}

INDEX KindOfItem(std::string_view svItem) {
  for (const SDeclEnumEntry &dee : _adeeConsoleMessageType) {
    if (EqualsIgnoringCase(svItem, dee.dee_strDisplayText)) return dee.dee_slValue;
  }
  return 0;
}

}  // namespace

INDEX conParseMessageTypeFilter(const char *strFilter) {
  if (strFilter == nullptr) return 0;
  std::string_view svRest(strFilter);
  if (svRest == "*") return -1;
  INDEX iMask = 0;
  for (;;) {
    const size_t iBar = svRest.find('|');
    iMask |= KindOfItem(Trimmed(svRest.substr(0, iBar)));
    if (iBar == std::string_view::npos) break;
    svRest.remove_prefix(iBar + 1);
  }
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
constexpr SDeclHint _adhUpdate[] = {{"onChange_func", "conUpdateFilters"}};
constexpr SDeclHint _adhUpdateVersion1[] = {{"onChange_func", "conUpdateFilters"}, {"version", "1"}};
constexpr SDeclRecord _adrConsoleFilters[] = {
  MD_FUNCTION(0, conUpdateFilters, "void"),
  mdEnum<ConsoleMessageType>("ConsoleMessageType", _adeeConsoleMessageType),
  MD_GLOBAL(con_bFiltering, "BOOL").Flags(ulCvar).Hints(_adhUpdate),
  MD_GLOBAL(con_strMainFilter, "CString").Flags(ulCvar).Hints(_adhUpdateVersion1),
  MD_GLOBAL(con_strLastLinesFilter, "CString").Flags(ulCvar).Hints(_adhUpdate),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/ConsoleFilters", _adrConsoleFilters);
