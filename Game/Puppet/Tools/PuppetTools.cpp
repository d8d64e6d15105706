// A puppet's wished-for and held character tools: the two lists, holding a
// tool as an attachment of the model, letting it go, and the ties between
// running tool animations and their tools.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/PuppetToolSupport.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// A limb holds one wish at a time: when the list already has an entry for the tool's limb, that
// entry is overwritten in place and the count stays the same. With tool A wished for on a limb,
// asking for tool B on the same limb turns A's entry into B's.
void CPuppetEntity::SetDesiredTool(CCharacterTool *pctTool, BOOL bImmediatelly, CEntity *penPicked) {
  if (pctTool == nullptr) return;
  // Repeating a wish for the same tool and the same picked entity changes nothing, not even the
  // stored bImmediatelly. The same tool with another picked entity passes this test and goes on to
  // the overwrite below.
  for (INDEX i = 0; i < en_adctDesiredCharacterTools.Count(); i++) {
    const CDesiredCharacterTool &dct = en_adctDesiredCharacterTools[i];
    if (dct.dct_pctTool.Get() == pctTool && dct.dct_henPickedEntity.Get() == penPicked) return;
  }
  CDesiredCharacterTool *pdct = FindDesiredToolForLimb(pctTool->ct_idLimb);
  if (pdct == nullptr) pdct = &en_adctDesiredCharacterTools.Push();
  pdct->dct_pctTool = pctTool;
  pdct->dct_henPickedEntity = penPicked;
  pdct->dct_bImmediatelly = bImmediatelly;
}

void CPuppetEntity::RemoveDesiredTool(CCharacterTool *pctTool) {
  for (INDEX i = 0; i < en_adctDesiredCharacterTools.Count(); i++) {
    if (en_adctDesiredCharacterTools[i].dct_pctTool.Get() != pctTool) continue;
    en_adctDesiredCharacterTools.RemoveAtKeepOrder(i);
    return;
  }
}

BOOL CPuppetEntity::HasDesiredTool(CCharacterTool *pctTool) {
  for (INDEX i = 0; i < en_adctDesiredCharacterTools.Count(); i++) {
    if (en_adctDesiredCharacterTools[i].dct_pctTool.Get() == pctTool) return TRUE;
  }
  return FALSE;
}

// The result points into the array itself, so it must be used before anything is pushed to or
// removed from the list. Entries without a tool are skipped before the limb is read from them.
CDesiredCharacterTool *CPuppetEntity::FindDesiredToolForLimb(const IDENT &idLimb) {
  for (INDEX i = 0; i < en_adctDesiredCharacterTools.Count(); i++) {
    CDesiredCharacterTool &dct = en_adctDesiredCharacterTools[i];
    if (dct.dct_pctTool.Get() != nullptr && dct.dct_pctTool->ct_idLimb == idLimb) return &dct;
  }
  return nullptr;
}

CAttachedCharacterTool *CPuppetEntity::FindAttachedTool(CCharacterTool *pctTool) {
  for (INDEX i = 0; i < en_aactAttachedTools.Count(); i++) {
    if (en_aactAttachedTools[i].act_pctTool.Get() == pctTool) return &en_aactAttachedTools[i];
  }
  return nullptr;
}

BOOL CPuppetEntity::IsToolAttached(CCharacterTool *pctTool) { return FindAttachedTool(pctTool) != nullptr; }

CAttachedCharacterTool *CPuppetEntity::FindAttachedToolForLimb(const IDENT &idLimb) {
  for (INDEX i = 0; i < en_aactAttachedTools.Count(); i++) {
    CAttachedCharacterTool &act = en_aactAttachedTools[i];
    if (act.act_pctTool.Get() != nullptr && act.act_pctTool->ct_idLimb == idLimb) return &act;
  }
  return nullptr;
}

// Builds the model child first and the list entry second, so each early return leaves the held
// list as it was. The caller gets a pointer into en_aactAttachedTools, good only until that array
// next changes.
CAttachedCharacterTool *CPuppetEntity::AttachTool(CCharacterTool *pctTool, CharacterToolAction cta,
                                                   CEntity *penPicked) {
  CModelInstance *pmi = GetModelInstance();
  if (pctTool == nullptr || pmi == nullptr) return nullptr;
  CModelConfiguration *pmcOwn = pmi->GetConfiguration();
  const IDENT idTool = pctTool->GetToolID();

  CModelConfigChild *pmcc = CModelConfigChild::CreateObject();
  // The tool's ID names the child and is also stored in act_idTool. That shared ID is the one link
  // by which DetachTool and DetachAllTools find the child again.
  pmcc->SetName(idTool);
  IDENT idBone;
  QuatVect qvOffset;
  ptlGetToolHold(pctTool, pmcOwn, idBone, qvOffset);
  pmcc->SetTargetBone(idBone);
  pmcc->SetTargetOffset(qvOffset);

  CBaseEntity *penPickedBase = dynamic_cast<CBaseEntity *>(penPicked);
  if (penPicked != nullptr) {
    CModelInstance *pmiPicked = penPickedBase != nullptr ? penPickedBase->GetModelInstance() : nullptr;
    // A picked entity lends its own model configuration to the child, so one that is no
    // CBaseEntity, or has no model instance, cannot be held. The child is not yet part of the
    // model here and has to be deleted by hand.
    if (pmiPicked == nullptr) {
      CModelConfigChild::DeleteObject(pmcc);
      return nullptr;
    }
    pmcc->SetConfiguration(pmiPicked->GetConfiguration());
  } else {
    pmcc->SetConfiguration(pctTool->ct_pmcModel.Get());
  }

  const Vector3f vFullStretch = ptlFullToolStretch(pctTool, GetModelRenderable());
  Vector3f vStretch = vFullStretch;
  // A tool about to be drawn starts at zero size, but only if the puppet's own configuration has
  // the draw animation. Without it the tool appears at full size at once. The full stretch is kept
  // in the entry either way.
  if (cta == CTA_READY_FOR_DRAWING) {
    const IDENT idDraw = pmcOwn != nullptr ? mdlResolveAnimName(pmcOwn, pctTool->ct_idDrawAnimationTerm) : IDENT();
    if (!idDraw.IsEmpty() && CModelConfiguration::HasAnimation(pmcOwn, idDraw)) vStretch = Vector3f(0, 0, 0);
  }
  pmcc->SetStretch(vStretch);
  pmi->AddChild(pmcc);

  CAttachedCharacterTool &act = en_aactAttachedTools.Push();
  // The pushed slot is reset first, so that fields not set below start from their defaults
  // whatever the slot held before.
  act = CAttachedCharacterTool();
  act.act_pctTool = pctTool;
  act.act_idTool = idTool;
  act.act_henPickedEntity = penPicked;
  act.act_vFullToolStretch = vFullStretch;
  act.act_ctaAction = cta;
  act.act_slHealth = pctTool->ct_slHealth;

  // A tool waiting to be picked is attached but hidden, and neither the picked entity nor the
  // brain hears of it yet. For other actions both are told during this call; the brain is told
  // even when the tool has no picked entity.
  if (cta == CTA_READY_FOR_PICKING) {
    CModelConfigChild::Hide(pmcc);
  } else {
    if (penPickedBase != nullptr) penPickedBase->OnPickedAsTool();
    if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(en_henBrain.Get())) pbr->OnToolPicked();
  }
  return &act;
}

void CPuppetEntity::DetachTool(CCharacterTool *pctTool) {
  CModelInstance *pmi = GetModelInstance();
  if (pmi == nullptr) return;
  for (INDEX i = 0; i < en_aactAttachedTools.Count(); i++) {
    if (en_aactAttachedTools[i].act_pctTool.Get() != pctTool) continue;
    // Held while the entry goes: it may hold the last reference.
    const Ptr<CCharacterTool> pctHeld = en_aactAttachedTools[i].act_pctTool;
    // The child is looked up while the entry still exists, because the ID to search for lives in
    // the entry.
    if (CModelConfigChild *pmcc = pmi->FindAttachedChild(en_aactAttachedTools[i].act_idTool)) {
      pmi->RemoveChild(pmcc);
      CModelConfigChild::DeleteObject(pmcc);
    }
    en_aactAttachedTools.RemoveAt(i);
    // The first animation tie that names this tool is dropped as well. The comparison is by
    // address, which pctHeld keeps meaningful after the entry has gone.
    for (INDEX j = 0; j < en_atarToolAnimRelations.Count(); j++) {
      if (en_atarToolAnimRelations[j].tar_pctTool.Get() != pctTool) continue;
      en_atarToolAnimRelations.RemoveAt(j);
      break;
    }
    return;
  }
}

void CPuppetEntity::DetachAllTools(void) {
  CModelInstance *pmi = GetModelInstance();
  if (pmi == nullptr) return;
  // The entries stay in place during the loop, since each one supplies the ID of its child, and
  // are cleared together afterwards. Without a model instance the list is left untouched.
  for (INDEX i = 0; i < en_aactAttachedTools.Count(); i++) {
    if (CModelConfigChild *pmcc = pmi->FindAttachedChild(en_aactAttachedTools[i].act_idTool)) {
      pmi->RemoveChild(pmcc);
      CModelConfigChild::DeleteObject(pmcc);
    }
  }
  en_aactAttachedTools.Clear();
}

void CPuppetEntity::AddToolAnimRelation(CCharacterTool *pctTool) {
  CModelInstance *pmi = GetModelInstance();
  if (pmi == nullptr) return;
  CToolAnimRelation &tar = en_atarToolAnimRelations.Push();
  // The key is the value of aq_ulPlayedAnims at the moment of this call. GetToolOfAnim and
  // RemoveToolAnimRelation find the entry only when given that same value.
  tar.tar_ulAnim = pmi->mi_aqAnimQueue.aq_paqi->aq_ulPlayedAnims;
  tar.tar_pctTool = pctTool;
}

CCharacterTool *CPuppetEntity::GetToolOfAnim(ULONG ulAnim) {
  for (INDEX i = 0; i < en_atarToolAnimRelations.Count(); i++) {
    if (en_atarToolAnimRelations[i].tar_ulAnim == ulAnim) return en_atarToolAnimRelations[i].tar_pctTool.Get();
  }
  return nullptr;
}

void CPuppetEntity::RemoveToolAnimRelation(ULONG ulAnim) {
  for (INDEX i = 0; i < en_atarToolAnimRelations.Count(); i++) {
    if (en_atarToolAnimRelations[i].tar_ulAnim != ulAnim) continue;
    en_atarToolAnimRelations.RemoveAtKeepOrder(i);
    return;
  }
}

void CPuppetEntity::SetUpMountedTools(void) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return;
  // The list from the parameters comes first and the puppet's own second. Both end in
  // SetDesiredTool, so when both name a tool for one limb, the puppet's own replaces the other.
  CStaticStackArray<CMountedTool> *aamt[2] = {&ppp->pp_amtMountedTools, &en_amtMountedTools};
  for (CStaticStackArray<CMountedTool> *pamt : aamt) {
    for (INDEX i = 0; i < pamt->Count(); i++) {
      CMountedTool &mt = (*pamt)[i];
      // An entry that names its tool by identifier is converted once: the loaded tool is stored in
      // the entry and the identifier emptied, so a later call does not load it again. If loading
      // fails, the identifier stays and the next call tries once more.
      if (!mt.mt_idToolObsolete.IsEmpty()) {
        Ptr<CCharacterTool> pct = ptlLoadToolByIdentifier(mt.mt_idToolObsolete);
        if (pct.Get() != nullptr) {
          mt.mt_pctTool = pct;
          mt.mt_idToolObsolete = IDENT();
        }
      }
      // An entry that still has no tool passes null, which SetDesiredTool ignores.
      SetDesiredTool(mt.mt_pctTool.Get(), TRUE, nullptr);
    }
  }
  // Runs once after both lists are in, so that it sees the final wish for each limb rather than
  // one about to be overwritten.
  UpdateToolActions();
}
