/*
 * Looks up a line kind's colour and tag in one table, so a kind added there is at once known to
 * all three functions.
 */
#include "Console/InGame/ConsoleLineKinds.h"
#include "Console/ConsoleFilters.h"

namespace {

struct SLineKindLook {
  INDEX lkl_iKind;
  COLOR lkl_col;
  const char *lkl_strTag;
};

constexpr SLineKindLook _alklLooks[] = {
  {CMT_LOG, 0x00E0E0UL, "LOG: "},     {CMT_TRACE, 0xA0A0A0UL, "TRC: "}, {CMT_INFO, 0x00E000UL, "INF: "},
  {CMT_DEBUG, 0xE000E0UL, "DBG: "},   {CMT_WARNING, 0xE0E000UL, "WRN: "},
  {CMT_ERROR, 0xE00000UL, "ERR: "},   {CMT_FATAL, 0xFF0000UL, "FTL: "},
};

// The kind is compared whole, not as a bit mask; a value equal to no row's kind gives null, which
// the callers turn into their fallback colour or tag.
const SLineKindLook *FindLook(INDEX iKind) {
  for (const SLineKindLook &lkl : _alklLooks) {
    if (lkl.lkl_iKind == iKind) return &lkl;
  }
  return nullptr;
}

}  // namespace

COLOR conGetLineKindColor(INDEX iKind) {
  const SLineKindLook *plkl = FindLook(iKind);
  return plkl != nullptr ? plkl->lkl_col : 0xFFFFFFUL;
}

const char *conGetLineKindTag(INDEX iKind) {
  const SLineKindLook *plkl = FindLook(iKind);
  return plkl != nullptr ? plkl->lkl_strTag : "!!! ERROR !!!";
}

BOOL conIsKnownLineKind(INDEX iKind) { return FindLook(iKind) != nullptr; }
