#pragma once
// Particle schemes ("*.scp"): a scheme maps a term (an identifier that
// animation events and entity code use) to weighted variations of effects,
// each with the model attachment to play at and a skin number; a scheme may
// extend a base scheme's terms.
//
//   CWeightedPFXInScheme *pwpfxis = CParticleScheme::GetTerm(pps, IDENT("Footstep"));
//   if (pwpfxis != nullptr) ... pwpfxis->wpfxis_pefEffect ... pwpfxis->wpfxis_idAttachment ...
//
// Main thread only (the choice draws from the global random generator).

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Effects/Instances/Effect.h"

class CModelConfiguration;

class CWeightedPFXInScheme {
public:
  INDEX wpfxis_iWeight = 1;
  Ptr<CEffect> wpfxis_pefEffect;
  IDENT wpfxis_idAttachment;
  INDEX wpfxis_iSkin = -1;  // -1: every skin
};

class CPFXInScheme {
public:
  IDENT pfxis_idName;
  CStaticStackArray<CWeightedPFXInScheme> pfxis_awpfxisWeightedPFX;

  // One variation among those whose skin is -1 or prj_iBloodAndGoreSkin, by
  // weight; a single eligible one at once; null when none is eligible.
  // Variations of weight 0 or below are never chosen.
  CWeightedPFXInScheme *ChooseVariation(void);
};

class CParticleScheme : public CResource {
public:
  CStaticStackArray<CPFXInScheme> ps_apfxisPFX;
  Ptr<CParticleScheme> ps_ppsBase;

  CParticleScheme();
  CDataType *mdGetDataType(void) const override;

  // The term in the scheme, else in its chain of base schemes (each
  // followed to a reloaded successor; a chain that comes back to a scheme
  // ends with a warning),
  // with one of its variations chosen; null when no scheme has it.
  static CWeightedPFXInScheme *GetTerm(CParticleScheme *pps, const IDENT &idTerm);
};

// The variation the particle scheme of a model configuration's custom model
// data chooses for a term; null when any link is missing.
CWeightedPFXInScheme *pfxGetSchemeEffect(CModelConfiguration *pmc, const IDENT &idTerm);

// Start and stop of the service "ParticleScheme": the file type "*.scp".
void svcStartParticleScheme(void);
void svcStopParticleScheme(void);
