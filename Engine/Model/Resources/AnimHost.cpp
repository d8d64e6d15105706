/*
 * Looks an animation name up through a host's anim sets in list order, so a set added earlier
 * hides animations of the same name in later ones.
 */
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Reflection/Declare/Declare.h"

CString CAnimSetInstance::mdGetName(void) {
  CAnimSet *pas = asi_pasAnimSet.Get();
  if (pas == nullptr) return CString("");
  CString strFile = pas->GetFileName();
  if (!strFile.IsEmpty()) return strFile;
  return CString(pas->as_idAnimSetName.GetName());
}

CAnimation *CAnimHost::FindAnimation(CAnimHost *pah, const IDENT &idAnimation) {
  if (pah == nullptr) return nullptr;
  for (INDEX i = 0; i < pah->ah_aasiAnimSets.Count(); i++) {
    // Reading the reference follows a reload and keeps the new set.
    CAnimSet *pas = pah->ah_aasiAnimSets[i].asi_pasAnimSet.Get();
    // An empty reference is passed over and the sets after it are still searched.
    if (pas == nullptr) continue;
    CAnimation *pan = pas->FindAnimation(idAnimation);
    if (pan != nullptr) return pan;
  }
  return nullptr;
}

void CAnimHost::AddAnimSet(CAnimSet *pas) {
  // The old count is the index of the new slot.
  const INDEX ct = ah_aasiAnimSets.Count();
  ah_aasiAnimSets.Resize(ct + 1);
  ah_aasiAnimSets[ct].asi_pasAnimSet = pas;
}

CAnimHost *mdlNewAnimHost(void) { return new (mdTypeOf<CAnimHost>()) CAnimHost; }
