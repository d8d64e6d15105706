#pragma once
// A brain read from outside bytes (a saved game or the network), then put
// through every state and the puppet's notifications, for the fuzz entry
// point and the test that runs it. Whatever the bytes hold, the read brain
// is in one of its states, a dead one stays dead, and every SetState ends
// in the requested state unless the brain is dead.

#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdint>
#include <string>

inline void aiFuzzDeclareTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "Input", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)bDeclared;
}

// The object the bytes hold as a file, or a null pointer.
inline CMetaPointer aiFuzzReadObject(const uint8_t *pub, size_t ct) {
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, reinterpret_cast<const UBYTE *>(pub), (SLONG)ct);
  FUZZ_CHECK(!ecMake.HasException());
  CExceptionContext ec;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ec.HasException()) return CMetaPointer();
  return mp;
}

// The brain that the bytes hold as a file; null when they hold none or
// something else (which is deleted).
inline CBrainEntity *aiFuzzReadBrain(const uint8_t *pub, size_t ct) {
  const CMetaPointer mp = aiFuzzReadObject(pub, ct);
  if (mp.mp_pvObject == nullptr) return nullptr;
  CDataType *pdtBrain = mdTypeOf<CBrainEntity>();
  if (mp.mp_pdtDataType != pdtBrain && !mdIsDerivedFrom(mp.mp_pdtDataType, pdtBrain)) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<CBrainEntity *>(static_cast<CObject *>(mp.mp_pvObject));
}

// A brain as a saved game holds it, in the state.
inline std::string aiFuzzBrainSeed(BrainState bs) {
  aiFuzzDeclareTypes();
  CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  pbr->en_bsState = bs;
  pbr->en_mrMoverReason = MR_TACTIC;
  pbr->en_ulExecutionAbilities = EAF_MOVER_ENABLED;
  pbr->en_idState = IDENT("Alert");
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CBrainEntity>(), pbr);
  FUZZ_CHECK(!ec.HasException());
  mdDeleteObject(mdTypeOf<CBrainEntity>(), pbr);
  return fuzzStreamBytes(strm);
}

// Reads the brain, then SetState into every state, the end of a puppet
// action, the puppet's death, Disable and Enable. FALSE when a rule broke;
// TRUE also for bytes that hold no brain.
inline BOOL aiFuzzBrain(const uint8_t *pub, size_t ct) {
  aiFuzzDeclareTypes();
  CBrainEntity *pbr = aiFuzzReadBrain(pub, ct);
  if (pbr == nullptr) return TRUE;
  BOOL bSound = pbr->en_bsState >= BS_DEFAULT && pbr->en_bsState <= BS_LAST;
  bSound = bSound && pbr->en_mrMoverReason >= MR_NONE && pbr->en_mrMoverReason <= MR_LAST;
  BOOL bDead = pbr->en_bsState == BS_DEAD;
  for (INDEX iState = BS_DEFAULT; iState <= BS_LAST && bSound; iState++) {
    pbr->SetState((BrainState)iState);
    bSound = pbr->en_bsState == (bDead ? BS_DEAD : (BrainState)iState);
    bDead = bDead || iState == BS_DEAD;
    pbr->OnPuppetActionFinished();
    bSound = bSound && (!bDead || pbr->en_bsState == BS_DEAD);
  }
  pbr->OnPuppetDied();
  pbr->Disable();
  pbr->Enable();
  bSound = bSound && pbr->en_bsState == BS_DEAD;
  mdDeleteObject(pbr->mdGetDataType(), pbr);
  return bSound;
}
