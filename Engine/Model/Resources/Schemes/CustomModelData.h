#pragma once
// The game's custom model data: the scheme resource a model configuration
// names (mc_pcmdScheme), through which the model's terms are looked up.

#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Schemes/AnimationScheme.h"
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Sound/Schemes/SoundScheme.h"

class CJorrCustomModelData : public CBaseModelScheme {
public:
  Ptr<CParticleScheme> jcmd_ppsParticleScheme;
  Ptr<CSoundScheme> jcmd_pssSoundScheme;
  Ptr<CAnimationScheme> jcmd_pasAnimationScheme;
  Ptr<CMovingAnimationScheme> jcmd_pmasMovingAnimationScheme;
  Ptr<CDecalScheme> jcmd_pdsDecalScheme;

  CJorrCustomModelData() = default;
  CJorrCustomModelData(const CJorrCustomModelData &) = delete;
  CJorrCustomModelData &operator=(const CJorrCustomModelData &) = delete;
  // Releases the references from the last to the first.
  ~CJorrCustomModelData() override;
  CDataType *mdGetDataType(void) const override;
};

CJorrCustomModelData *mdlNewCustomModelData(void);
// The animation scheme a configuration's custom model data names, or null.
class CModelConfiguration;
CAnimationScheme *mdlGetAnimationScheme(CModelConfiguration *pmc);
// The moving animation scheme of the configuration's custom model data, or
// null.
CMovingAnimationScheme *mdlGetMovingAnimationScheme(CModelConfiguration *pmc);
// The weighted pick among the term's variations in the decal scheme of the
// configuration's custom model data; null when a link or the term is
// missing.
CDecalSpawnConfig *mdlGetSchemeDecalSpawner(CModelConfiguration *pmc, const IDENT &idTerm);
