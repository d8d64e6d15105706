#pragma once
// The capsule walker's model for knock-outs: beside "Default" a second
// capsule mechanism "Ragdoll", knock-out animations of the given lengths
// (ten frames a second) whose second frame switches to the ragdoll when
// asked, and a moving animation scheme whose one pose transition,
// "KnockOutToStand", gets the puppet up from PP_KO.

#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Game/Puppet/AnimEvents/PuppetActionAnimEvents.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"
#include <initializer_list>

struct SKnockOutTestAnim {
  const char *kta_strName;
  INDEX kta_iLastFrame;       // 5: half a second
  BOOL kta_bRagdollEvent;
};

inline Ptr<CModelConfiguration> tstKnockOutModel(std::initializer_list<SKnockOutTestAnim> aAnims, BOOL bRagdoll = TRUE) {
  Ptr<CModelConfiguration> pmc = tstLeggedCapsuleModel();
  if (bRagdoll) {
    pmc->mc_pmthMechanisms->mts_cmtMechanisms.Add(
      lgdNewCapsuleMechanismTemplate(IDENT("Ragdoll"), LCM_RADIUS * 2.0f, LCM_HEIGHT));
  }
  CAnimSet *pas = mdlNewAnimSet();
  auto AddAnim = [pas](const char *strName, INDEX iLast, BOOL bEvent) {
    CAnimation *pan = mdlNewAnimation(IDENT(strName));
    pan->an_iLastFrame = iLast;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    if (bEvent) {
      pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
      CRagdollAnimEvent *pae = new (mdTypeOf<CRagdollAnimEvent>()) CRagdollAnimEvent;
      pae->ae_fFrame = 1.0f;
      pan->an_paehHolder->aeh_caeEvents.Add(pae);
    }
    pas->as_canAnimations.Add(pan);
  };
  for (const SKnockOutTestAnim &kta : aAnims) AddAnim(kta.kta_strName, kta.kta_iLastFrame, kta.kta_bRagdollEvent);
  AddAnim("KnockOutToStand", 12, FALSE);
  pas->mdPostRead();
  if (pmc->mc_pahAnimHost.Get() == nullptr) pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(pas);

  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd;
  CMovingAnimationScheme *pmas = mdlNewMovingAnimationScheme();
  CPoseTransitionAnimation &pta = pmas->mas_amaPoseTransitionAnimations.Push();
  pta.pta_idAnim = IDENT("KnockOutToStand");
  pta.pta_mapFromPose = MAP_KO;
  pta.pta_mapToPose = MAP_STAND;
  pcmd->jcmd_pmasMovingAnimationScheme = pmas;
  return pmc;
}
