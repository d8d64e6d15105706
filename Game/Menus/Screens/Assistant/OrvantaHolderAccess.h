#pragma once
// How the assistant browser reads the holder's records and a message's
// data: every place that looks inside them goes through these, so the
// records' layout is known here only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"

class CModelConfiguration;
class CTexture;

inline INDEX orvThemeCount(const COrvantaMessageHolder &nmh) { return nmh.nmh_antThemes.Count(); }
// The messages of a theme; 0 for a theme the holder does not have.
inline INDEX orvMessageCount(const COrvantaMessageHolder &nmh, INDEX iTheme) {
  return iTheme >= 0 && iTheme < orvThemeCount(nmh) ? nmh.nmh_antThemes[iTheme].nt_anmMessages.Count() : 0;
}
// The record at the place; null outside the holder.
inline COrvantaMessage2 *orvMessageAt(COrvantaMessageHolder &nmh, INDEX iTheme, INDEX iMessage) {
  if (iMessage < 0 || iMessage >= orvMessageCount(nmh, iTheme)) return nullptr;
  return &nmh.nmh_antThemes[iTheme].nt_anmMessages[iMessage];
}
inline const COrvantaMessage2 *orvMessageAt(const COrvantaMessageHolder &nmh, INDEX iTheme, INDEX iMessage) {
  return orvMessageAt(const_cast<COrvantaMessageHolder &>(nmh), iTheme, iMessage);
}
// A record's message data; null for a record without.
inline COrvantaMessageData *orvMessageData(const COrvantaMessage2 &nm) { return nm.nm_nmdMessage.Get(); }

inline INDEX orvPathTheme(const OrvantaMessagePath &nmp) { return (INDEX)nmp.nmp_ntTheme; }
inline INDEX orvPathMessage(const OrvantaMessagePath &nmp) { return nmp.nmp_iMessageIndex; }
inline OrvantaMessagePath orvMakePath(INDEX iTheme, INDEX iMessage) {
  OrvantaMessagePath nmp;
  nmp.nmp_ntTheme = (OrvantaTheme)iTheme;
  nmp.nmp_iMessageIndex = iMessage;
  return nmp;
}

// A message's text (empty without), picture and model with the model's
// animation, sizes, rotation and offset.
inline CString orvMessageText(const COrvantaMessageData &nmd) {
  const CTextResource *ptr = nmd.nmd_ptrText.Get();
  return ptr != nullptr ? ptr->tr_str : CString();
}
inline const Ptr<CTexture> &orvMessageImage(const COrvantaMessageData &nmd) { return nmd.nmd_ptxImage; }
inline const Ptr<CModelConfiguration> &orvMessageModel(const COrvantaMessageData &nmd) { return nmd.nmd_pmcModel; }
struct SOrvantaModelShow {
  IDENT oms_idAnimation;
  FLOAT oms_fModelSize = 1.0f;
  FLOAT oms_fGameSize = 1.0f;
  FLOAT oms_fRotation = 0.0f;
  Vector3f oms_vOffset = Vector3f(0, 0, 0);
};
inline SOrvantaModelShow orvMessageModelShow(const COrvantaMessageData &nmd) {
  SOrvantaModelShow oms;
  oms.oms_idAnimation = nmd.nmd_idModelAnimation;
  oms.oms_fModelSize = nmd.nmd_fModelSize;
  oms.oms_fGameSize = nmd.nmd_fGameSize;
  oms.oms_fRotation = nmd.nmd_fRotation;
  oms.oms_vOffset = nmd.nmd_vOffset;
  return oms;
}
