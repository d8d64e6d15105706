#pragma once
// A legged puppet without a world for the moving animations: legged
// parameters, and a model renderable whose configuration has animations
// and a moving animation scheme in its custom data.
// Header only: the tests and the fuzz entry point share it.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include <initializer_list>

// An identifier list for the records' tools.
inline void tstSetTools(CStaticArray<IDENT> &aid, std::initializer_list<const char *> astrTools) {
  aid.Clear();
  if (astrTools.size() == 0) return;
  aid.New((INDEX)astrTools.size());
  INDEX i = 0;
  for (const char *str : astrTools) aid[i++] = IDENT(str);
}

// A whole-body record of exact pose, direction and speed; the other fields
// any.
inline CAllMovingAnimation &tstAddAllAnim(CMovingAnimationScheme *pmas, const char *strAnim, MovingAnimationPose map,
                                          MovingAnimationDirection mad, MovingAnimationSpeed mas,
                                          FLOAT fNominalVelocity = -1.0f) {
  CAllMovingAnimation &ama = pmas->mas_aamaAllAnimations.Push();
  ama.ama_idAnim = IDENT(strAnim);
  ama.ama_mapPose = map;
  ama.ama_madDirection = mad;
  ama.ama_masSpeed = mas;
  ama.ama_fNominalVelocity = fNominalVelocity;
  return ama;
}

inline CPoseTransitionAnimation &tstAddTransition(CMovingAnimationScheme *pmas, const char *strAnim,
                                                  MovingAnimationPose mapFrom, MovingAnimationPose mapTo) {
  CPoseTransitionAnimation &pta = pmas->mas_amaPoseTransitionAnimations.Push();
  pta.pta_idAnim = IDENT(strAnim);
  pta.pta_mapFromPose = mapFrom;
  pta.pta_mapToPose = mapTo;
  return pta;
}

// Gives the configuration the animations (name, seconds played once; each
// has two frames) and the scheme in its custom data.
inline void tstGiveMovingAnims(const Ptr<CModelConfiguration> &pmc, CMovingAnimationScheme *pmas,
                               std::initializer_list<std::pair<const char *, FLOAT>> aAnims) {
  CAnimSet *pas = mdlNewAnimSet();
  for (const auto &[strName, fSeconds] : aAnims) {
    CAnimation *pan = mdlNewAnimation(IDENT(strName));
    pan->an_iLastFrame = 1;
    pan->an_fSecPerFrame = fSeconds;
    pan->an_fFramesPerSec = 1.0f / fSeconds;
    pas->as_canAnimations.Add(pan);
  }
  pas->mdPostRead();
  if (pmc->mc_pahAnimHost.Get() == nullptr) pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  CJorrCustomModelData *pjcmd = mdlNewCustomModelData();
  pjcmd->jcmd_pmasMovingAnimationScheme = pmas;
  pmc->mc_pcmdScheme = pjcmd;
}

// A configuration with only those.
inline Ptr<CModelConfiguration> tstMovingAnimModel(CMovingAnimationScheme *pmas,
                                                   std::initializer_list<std::pair<const char *, FLOAT>> aAnims) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  tstGiveMovingAnims(pmc, pmas, aAnims);
  return pmc;
}

// A puppet with automatic animations on the model; tstDeleteMovingAnimPuppet
// frees it.
inline CLeggedPuppetEntity *tstNewMovingAnimPuppet(CModelConfiguration *pmc) {
  CLeggedPuppetEntity *pen = memNewTypedObject<CLeggedPuppetEntity>(mdTypeOf<CLeggedPuppetEntity>());
  pen->en_pppPuppetParams = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetModelConfiguration(pmc);
  pen->en_pre = pmr;
  pen->en_bAutoAnimations = TRUE;
  return pen;
}

inline void tstDeleteMovingAnimPuppet(CLeggedPuppetEntity *pen) {
  if (pen == nullptr) return;
  if (pen->en_pre != nullptr) pen->en_pre->DeleteSubtree();
  pen->en_pre = nullptr;
  obDeleteObject(pen);
}

// The model's anim queue.
inline CAnimQueue *tstPuppetAnimQueue(CLeggedPuppetEntity *pen) {
  CModelInstance *pmi = pen->en_pre != nullptr ? pen->en_pre->GetModelInstance() : nullptr;
  return pmi != nullptr ? pmi->GetAnimQueue() : nullptr;
}
