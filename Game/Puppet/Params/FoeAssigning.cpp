/*
 * Tells from a table of names, read as inclusion or exclusion, whether a puppet may be attacked.
 */
#include "Game/Puppet/Params/PuppetParams.h"

BOOL CFoeAssigning::AllowsAttacking(const IDENT &idPuppet) const {
  BOOL bListed = FALSE;
  for (INDEX i = 0; i < fa_aidFoeTable.Count() && !bListed; i++) bListed = fa_aidFoeTable[i] == idPuppet;
  // An empty table allows nobody under FTI_INCLUDE and everybody otherwise.
  return fa_ftiFoeTableInterpreter == FTI_INCLUDE ? bListed : !bListed;
}
