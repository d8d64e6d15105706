#pragma once
// What a decal looks like and when one is left: spawn configurations (which
// decal, which part of its texture, random size and rotation), schemes that
// map an event's term to weighted spawn configurations (extending a base
// scheme), and the group holder that names the world's decal groups with
// their limits. All are resources read from content.
//
//   CDecalSpawnConfig *pdsc = CDecalScheme::ChooseDecal(pdsScheme, idTerm);
//   if (pdsc != nullptr) renAddDynamicDecal(pdsc, mPlacement, idGroup, TRUE, 1, 1);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Rendering/Domains/DynamicDecals.h"

// How one decal is spawned; without a decal nothing is.
class CDecalSpawnConfig : public CResource {
public:
  Ptr<CDecalConfig> dsc_pdcDecal;
  Box2f dsc_vBoxUV = Box2f(0, 0, 1, 1);   // part of the texture on the decal
  BOOL dsc_bAnimates = FALSE;             // each decal's material follows its age
  BOOL dsc_bRandomRotation = TRUE;
  FLOAT dsc_fMinSizeMultiplier = 1.0f;
  FLOAT dsc_fMaxSizeMultiplier = 1.0f;
  FLOAT dsc_fClipAngle = 89.0f;           // degrees

  CDataType *mdGetDataType(void) const override;
};

struct CWeightedDecalInScheme {
  FLOAT wdis_fWeight = 1.0f;
  Ptr<CDecalSpawnConfig> wdis_pdscDecalSpawner;
};

// One term of a scheme and the variations it draws from.
struct CDecalInScheme {
  IDENT dis_idTerm;
  CStaticStackArray<CWeightedDecalInScheme> dis_awdisWeightedDecals;

  CDecalInScheme() { dis_awdisWeightedDecals.SetAllocationStep(16); }
};

class CDecalScheme : public CResource {
public:
  CStaticStackArray<CDecalInScheme> ds_asdDecals;
  Ptr<CDecalScheme> ds_pasBase;   // the scheme this one extends, or null

  CDecalScheme() { ds_asdDecals.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  // The first term named idTerm in the scheme, else in its base and so on
  // (a chain that comes back to a scheme already searched ends there); null
  // when no scheme has it.
  static CDecalInScheme *FindTerm(CDecalScheme *pds, const IDENT &idTerm);
  // A spawn configuration drawn from the term's variations with
  // probabilities proportional to their weights; null without a term, a
  // variation, or a positive running sum. Always draws one number from the
  // global generator once a term is found.
  static CDecalSpawnConfig *ChooseDecal(CDecalScheme *pds, const IDENT &idTerm);
};

// The decal groups of the game: each spawned decal names one.
class CDecalGroupHolder : public CResource {
public:
  CStaticArray<CDecalGroupConfig> dgh_adgcGroups;

  CDataType *mdGetDataType(void) const override;
};

// The current decal group holder (taken over when the global game
// parameters load, released at shutdown); null when none is.
CDecalGroupHolder *renGetCurrentDecalGroups(void);
void decSetGlobalDecalGroups(CDecalGroupHolder *pdgh);

// Console variable: when off, no dynamic decal is spawned.
extern BOOL prj_bEnableDynamicDecals;
