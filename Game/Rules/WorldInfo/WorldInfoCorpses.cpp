// The world's corpses: listed oldest first, and finished (turned into
// static corpses) past the limits of how many may exist and move.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <algorithm>

namespace {
// A corpse slower than this (m/s) that touched the floor within the time
// below is put to rest before it becomes static.
constexpr FLOAT WIE_CORPSE_REST_SPEED = 1.0f;
constexpr FLOAT WIE_CORPSE_REST_FLOOR_TIME = 0.25f;
}  // namespace

static BOOL IsCorpseMoving(CPuppetEntity *pen) {
  CMechanism *pmch = pen->GetMechanism();
  return pmch != nullptr && pmch->IsMoving();
}

INDEX CWorldInfoEntity::AddCorpse(CPuppetEntity *penPuppet) {
  if (penPuppet == nullptr) return -1;
  const INDEX iListed = en_cenPuppetCorpses.IndexOf(penPuppet);
  if (iListed >= 0) return iListed;
  const INDEX ctLimit = prjGetMaxCorpses();
  const INDEX ctMovingLimit = prjGetMaxMovingCorpses();
  if (ctLimit > 0) en_cenPuppetCorpses.Add(penPuppet);
  while (en_cenPuppetCorpses.Count() > ctLimit) FinishCorpse(en_cenPuppetCorpses[0]);

  for (INDEX i = 0; i < en_cenPuppetCorpses.Count();) {
    CPuppetEntity *pen = en_cenPuppetCorpses[i];
    if (pen->GetMechanism() != nullptr) {
      i++;
      continue;
    }
    en_cenPuppetCorpses.RemoveKeepOrder(pen);
    conError("Corpse hanling error: puppet %1, Entity= %2 ID=%3 is in the list of corpses but its mechanism is "
             "NULL!\n",
             pen->en_idPuppet.GetName(), CString::FromObjectAddress(pen, "CPuppetEntity"), pen->en_ulEntityID);
  }

  INDEX ctMoving = 0;
  for (INDEX i = 0; i < en_cenPuppetCorpses.Count(); i++) ctMoving += IsCorpseMoving(en_cenPuppetCorpses[i]) ? 1 : 0;
  for (INDEX ctExcess = ctMoving - ctMovingLimit; ctExcess > 0; ctExcess--) {
    for (INDEX i = 0; i < en_cenPuppetCorpses.Count(); i++) {
      if (IsCorpseMoving(en_cenPuppetCorpses[i])) {
        FinishCorpse(en_cenPuppetCorpses[i]);
        break;
      }
    }
  }
  return en_cenPuppetCorpses.IndexOf(penPuppet);
}

void CWorldInfoEntity::RemoveCorpse(CPuppetEntity *penPuppet) { en_cenPuppetCorpses.RemoveKeepOrder(penPuppet); }

BOOL CWorldInfoEntity::IsCorpse(CPuppetEntity *penPuppet) {
  return penPuppet != nullptr && en_cenPuppetCorpses.Contains(penPuppet);
}

void CWorldInfoEntity::FinishCorpse(CPuppetEntity *penPuppet) {
  CMechanism *pmch = penPuppet->GetMechanism();
  if (pmch != nullptr && pmch->IsMoving() && Length(pmch->GetLinearVelocity()) < WIE_CORPSE_REST_SPEED &&
      wieSecondsSince(penPuppet->en_tmLastFloorTouch) < WIE_CORPSE_REST_FLOOR_TIME) {
    pmch->Sleep();
  }
  penPuppet->FinishCorpse();
  // Out of the list whatever world information the puppet answered to, so
  // that the limits always make progress.
  RemoveCorpse(penPuppet);
}
