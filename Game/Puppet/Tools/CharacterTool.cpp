/*
 * Frees the creator a character tool owns, replaces a stretch that is not finite after reading,
 * and derives the identifier that a mounted tool also uses as its name.
 */
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include <cmath>

CCharacterTool::~CCharacterTool() {
  // Copying a tool is deleted in the class, so no second tool can free the same creator.
  delete ct_ptecToolEntityCreator;
  ct_ptecToolEntityCreator = nullptr;
}

void CCharacterTool::mdPostRead(void) {
  if (std::isfinite(ct_fStretch)) return;
  ct_fStretch = 1.0f;
  conWarning("CCharacterTool::mdPostRead(): The stretch of character tool \"%1\" is not a finite number; it takes 1.\n",
             IsInFile() ? GetFileName() : mdGetCurrentReadStreamName());
}

IDENT CCharacterTool::GetToolID(void) const {
  if (IsInFile()) return IDENT(GetFileBaseName().ConstData());
  return ct_idDynamicID;
}

// Gives an empty string when no tool is mounted.
CString CMountedTool::GetToolName(void) const {
  const CCharacterTool *pct = mt_pctTool.Get();
  return pct != nullptr ? CString(pct->GetToolID().GetName()) : CString();
}
