/*
 * Places a looping 3D sound in the level and makes the resource file it is named by. The file
 * comes first, since the entity takes its sound from the file's default resource, and it has to
 * outlast the writing of the level.
 */
#include "tools/SampleLevel/Effects/SampleSounds.h"
#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

static const Vector3f smp_vHum(-3.0f, 1.0f, -6.0f);

CResourceFile *smpNewHumFile(void) {
  // The sound file's reader gives its sound the file's first ID, as here.
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_HUM_FILE);
  CStaticSound *pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
  prf->AssignResourceID(pss, -1);
  prf->SetDefaultResource(pss);
  return prf;
}

CStaticSoundEntity *smpAddHum(CWorld *pwo, CResourceFile *prfHum, ULONG ulEntityID) {
  CStaticSoundProperties *pssp = new (mdTypeOf<CStaticSoundProperties>()) CStaticSoundProperties;
  pssp->ep_strName = "Hum";
  // The cast is unchecked, so the file's default resource must be a sound, as smpNewHumFile sets
  // it.
  pssp->ep_pbsSound = static_cast<CBaseSound *>(prfHum->GetDefaultResource().Get());
  pssp->ep_ulSoundFlags = SCF_3D | SCF_LOOPING;
  pssp->ep_fVolume = 0.5f;
  pssp->ep_fHotSpot = 3.0f;
  pssp->ep_fFallOff = 20.0f;
  pssp->ep_bAutoPlay = TRUE;
  pssp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vHum));
  CStaticSoundEntity *pen = new (mdTypeOf<CStaticSoundEntity>()) CStaticSoundEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = "Hum";
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pssp);
  // The properties serve only to create the entity, so they can go once OnCreate has read them.
  obDeleteObject(pssp);
  return pen;
}
