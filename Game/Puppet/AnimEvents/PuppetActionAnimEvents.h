#pragma once
// Animation events that make a puppet act: shoot or deal a blast, play a
// material effect, fall as a ragdoll, set a foot down, release a spawnee.
// Each needs a puppet's handler (a legged puppet for the ragdoll and the
// step) and never stays active.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"

class CPuppetFireAnimEvent : public CAnimEvent {
public:
  IDENT pfae_idBlast;
  IDENT pfae_idForcedAttack;
  // Taken instead of the blast half of the time, only with a forced attack.
  IDENT pfae_idAlternativeBlast;

  CDataType *mdGetDataType(void) const override;
  // "Shoot blast (<blast>)".
  CString GetDescription(void) override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CPuppetMaterialEffectAnimEvent : public CAnimEvent {
public:
  IDENT pme_idEffectTerm;
  IDENT pme_idAttachment;

  CDataType *mdGetDataType(void) const override;
  // "Material effect (term <term>)".
  CString GetDescription(void) override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CMeleeDamageAnimEvent : public CAnimEvent {
public:
  IDENT mdae_idBlast;

  CDataType *mdGetDataType(void) const override;
  // Melee blast ("<blast>").
  CString GetDescription(void) override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CRagdollAnimEvent : public CAnimEvent {
public:
  CDataType *mdGetDataType(void) const override;
  // "Convert to ragdoll".
  CString GetDescription(void) override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CAnimEventStep : public CAnimEvent {
public:
  IDENT aes_idAttachment = IDENT::FromString("Error");
  StepFootType aes_sftStepFootType = SFT_IGNORE;

  CDataType *mdGetDataType(void) const override;
  // Step "<attachment>".
  CString GetDescription(void) override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};

class CPuppetReleaseSpawneeAnimEvent : public CAnimEvent {
public:
  IDENT psae_idAttachment;

  CDataType *mdGetDataType(void) const override;
  // Release spawnee ("<attachment>").
  CString GetDescription(void) override;
  BOOL Start(CAnimEventHandler *paeh, CAnimQueue *paq, ULONG ulEventSerial, ULONG ulPlayedAnim) override;
};
