// Taking a puppet down: shut-down when its world stops, deletion, and what
// its destructor still frees.
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/AI/Movers/LocalMove.h"
#include "Game/Puppet/Entity/PuppetEntityRecords.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/NetworkState.h"

// The reservation is a link held from both sides. The spot's side is cleared only while it still
// names this puppet, so a reservation another puppet has taken since stays intact. Calling it
// again does nothing.
void CPuppetEntity::ReleaseHidingSpot(void) {
  CHidingSpot *phs = en_phsReservedHidingSpot;
  en_phsReservedHidingSpot = nullptr;
  if (phs != nullptr && phs->hs_penReservingPuppet.Get() == this) phs->hs_penReservingPuppet = nullptr;
}

void CPuppetEntity::OnHidingSpotRemoved(CHidingSpot *phs) {
  // Another spot going away leaves the puppet where it is.
  if (phs != nullptr && en_phsReservedHidingSpot == phs) ReleaseHidingSpot();
}

// Runs its steps once: a second call finds PS_SHUT_DOWN and returns. The state is set first, which
// also cancels the pending thinks, so none of them fires into a puppet that is being taken apart.
void CPuppetEntity::OnShutDown(void) {
  if (en_psState == PS_SHUT_DOWN) return;
  SetState(PS_SHUT_DOWN);
  ReleaseHidingSpot();
  en_ulPuppetExecutionAbilities = 0;
  // Comes before the riders, runtime children and tools are let go, so the events are evaluated
  // while these are still in place. An exploded puppet skips it.
  if ((en_plfLocalFlags & PLF_EXPLODED) == 0 && en_hpaehAnimEventHandler != nullptr) EvaluateAnimEvents();
  FallOutAllRiders();
  DeleteRuntimeChildren();
  ReleaseCarriedObject();
  UnregisterFromRide();
  en_eaRiders.Clear();
  DetachAllTools();
  ClearToolLists();
  DeleteBrain(TRUE);
  // A template skips these steps, so its renderable is not hidden here and its alive flag stays as
  // it was.
  if (!IsTemplate()) {
    StopMoving();
    if (en_pre != nullptr) en_pre->Hide();
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveCorpse(this);
    DeleteCurrentMechanism(TRUE);
    en_pnfNetFlags &= ~PNF_ALIVE;
    StopStepping();
    StopAllSounds();
  }
  // Has to stay after SetState, whose CancelThinks would drop this think and leave the mountee
  // undeleted.
  if (netHasAuthority() && IsMountee()) ScheduleThink(3.0f, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

void CPuppetEntity::OnDelete(void) {
  RemoveBurnOutMaterials();
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    if (RemovesCorpseOnDelete()) pwie->RemoveCorpse(this);
    UnregisterFromWorldInfo();
  }
  // The light is parented to the model's renderable, so it is removed before
  // ReleaseMechanismAndModel below.
  FreeFastLightComponent();
  ReleaseHidingSpot();
  if (en_henSpawnerWhoSpawnedMe.Get() != nullptr) FallOutAllRiders();
  DeleteRuntimeChildren();
  pupDeleteSoundSource(en_pssMouth);
  pupDeleteSoundSource(en_pssAlive);
  pupDeleteSoundSource(en_pss0);
  pupDeleteSoundSource(en_pss1);
  pupDeleteSoundSource(en_pss2);
  pupDeleteSoundSource(en_pss3);
  pupDeleteSoundSource(en_hssBulletFlyBy1);
  pupDeleteSoundSource(en_hssBulletFlyBy2);
  pupDeleteSoundSource(en_pssMoving);
  ReleaseMechanismAndModel();
  DeleteDefaultRiders();
  // The handle is read once and tested, so a spawner that is already gone is skipped; the shooter
  // below is treated the same way.
  if (CEntity *penSpawner = en_henSpawner.Get()) penSpawner->Delete();
  en_henSpawner = nullptr;
  DeleteBrain(FALSE);
  if (CEntity *penShooter = en_henShooter.Get()) penShooter->Delete();
  en_henShooter = nullptr;
  // The member is cleared before the handler is destroyed, so nothing reaches a half-destroyed
  // handler through the puppet.
  if (en_hpaehAnimEventHandler != nullptr) {
    CPuppetAnimEventHandler *paeh = en_hpaehAnimEventHandler;
    en_hpaehAnimEventHandler = nullptr;
    memDeleteTypedObject(paeh, mdTypeOf<CPuppetAnimEventHandler>());
  }
  FreeInstanceRecords();
  SBaseEntity::OnDelete();
}

// Repeats some of OnDelete's releases for a puppet destroyed without it. After OnDelete they find
// null pointers and do nothing, since each helper clears its pointer as it frees.
CPuppetEntity::~CPuppetEntity() {
  // The engine objects went with OnDelete (a puppet is never copied with
  // them); the records the puppet owns go now. The spot is only forgotten.
  ReleaseHidingSpot();
  FreeInstanceRecords();
  FreeFastLightComponent();
  // Freed this late because RemoveBurnOutMaterials still looks into the mixer during OnDelete.
  delete en_mmMaterialMixer;
  en_mmMaterialMixer = nullptr;
}
