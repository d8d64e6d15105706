/*
 * Builds the event handler by class name, binds it to an entity in Setup and hands out sound
 * sources from a ring of four that fills on demand. Setup comes before ObtainSoundSource, because
 * a source takes its owner, parent and range from the record when it is made; one already in the
 * ring is returned without being set up again. The raw handler pointer and the handle name the
 * same object and are set and cleared together.
 */
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CStaticModelAnimEventsData::CStaticModelAnimEventsData() {
  const Handle<CObject> hob = mdCreateObjectByClassName(SMAED_HANDLER_CLASS);
  CObject *pob = hob.Get();
  if (pob == nullptr) return;
  // The class is found by name, so its type is checked before the static_cast below; an object of
  // another type is deleted and the record stays without a handler.
  if (!mdIsDerivedFrom(pob->mdGetDataType(), mdTypeOf<CJorrAnimEventHandler>())) {
    obDeleteObject(pob);
    return;
  }
  smaed_hsmaehAnimEventHandler = Handle<CStaticModelAnimEventHandler>::FromValue(hob.GetValue());
  smaed_psaehHandler = static_cast<CJorrAnimEventHandler *>(pob);
}

CDataType *CStaticModelAnimEventsData::mdGetDataType(void) const { return mdTypeOf<CStaticModelAnimEventsData>(); }

CStaticModelAnimEventsData::~CStaticModelAnimEventsData() {
  // The sources go first, while the handler still exists.
  for (INDEX i = 0; i < SMAED_SOUND_SOURCES; i++) {
    obDeleteObject(smaed_apssSoundSources[i]);
    smaed_apssSoundSources[i] = nullptr;
  }
  obDeleteObject(GetHandler());
  smaed_hsmaehAnimEventHandler = nullptr;
  smaed_psaehHandler = nullptr;
  smaed_csoSoundAnimEventsToTerminate.DeleteAll();
  smaed_csoEffectAnimEventsToTerminate.DeleteAll();
}

CJorrAnimEventHandler *CStaticModelAnimEventsData::Setup(const Handle<CEntity> &hen, const Handle<CAspect> &hasParent,
                                                         FLOAT fHotSpot, FLOAT fFallOff) {
  // The range and the parent are kept even without a handler, since new sources read them from
  // here.
  smaed_fSoundHotSpot = fHotSpot;
  smaed_fSoundFallOff = fFallOff;
  smaed_hasParent = hasParent;
  CJorrAnimEventHandler *psaeh = GetHandler();
  if (psaeh != nullptr) psaeh->saeh_henEntity = hen;
  return psaeh;
}

CSoundSource *CStaticModelAnimEventsData::ObtainSoundSource(void) {
  INDEX i = smaed_iLastSoundSrc;
  // Guards the array access below against a position outside 0 to 3.
  if (i < 0 || i >= SMAED_SOUND_SOURCES) i = 0;
  CSoundSource *pss = smaed_apssSoundSources[i];
  if (pss != nullptr) {
    // A silent source is reused without advancing, so sounds that don't overlap share one source.
    if (!pss->ss_pscChannel->IsPlaying()) {
      smaed_iLastSoundSrc = i;
      return pss;
    }
    // From position 3 this gives (3 + 1) % 4 = 0, back to the first source.
    i = (i + 1) % SMAED_SOUND_SOURCES;
    smaed_iLastSoundSrc = i;
    // The caller plays on it whether or not it still sounds.
    if (smaed_apssSoundSources[i] != nullptr) return smaed_apssSoundSources[i];
  }
  // Reached only with an empty slot at i, either the current one or the next after a busy one.
  smaed_iLastSoundSrc = i;
  pss = new (sndGetSoundSourceDataType()) CSoundSource;
  smaed_apssSoundSources[i] = pss;
  CJorrAnimEventHandler *psaeh = GetHandler();
  // Without a handler, or with its entity gone, the source is set up with a null owner and still
  // returned.
  CEntity *penOwner = psaeh != nullptr ? psaeh->saeh_henEntity.Get() : nullptr;
  CSoundSource::Setup(pss, penOwner, smaed_hasParent.Get(), QuatVect::Identity(), smaed_fSoundHotSpot,
                      smaed_fSoundFallOff);
  return pss;
}

void CStaticModelAnimEventsData::mdPostRead(void) {
  // Positions 0 to 3 are kept; -1 or 4 becomes 0.
  if (smaed_iLastSoundSrc < 0 || smaed_iLastSoundSrc >= SMAED_SOUND_SOURCES) smaed_iLastSoundSrc = 0;
}

namespace {

// The array's length for its type record below, whose name "CSoundSource*[4]" spells the same
// number and must change with it.
constexpr SLONG _aslSoundSources[] = {SMAED_SOUND_SOURCES};

// The handler, the ring's sources and the parent they hang from belong to
// the run (the entity sets the record up again); the ring position, the
// lists and the range are stored.
constexpr SDeclMember _admStaticModelAnimEventsData[] = {
  MD_MEMBER(CStaticModelAnimEventsData, smaed_hsmaehAnimEventHandler, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelAnimEventsData, smaed_apssSoundSources, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticModelAnimEventsData, smaed_iLastSoundSrc, "INDEX"),
  MD_MEMBER(CStaticModelAnimEventsData, smaed_csoSoundAnimEventsToTerminate, mdByIndex(4)).Flags(MDF_OWNS),
  MD_MEMBER(CStaticModelAnimEventsData, smaed_csoEffectAnimEventsToTerminate, mdByIndex(4)).Flags(MDF_OWNS),
  MD_MEMBER(CStaticModelAnimEventsData, smaed_fSoundHotSpot, "FLOAT"),
  MD_MEMBER(CStaticModelAnimEventsData, smaed_fSoundFallOff, "FLOAT"),
  MD_MEMBER(CStaticModelAnimEventsData, smaed_hasParent, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
};

// The mdByIndex numbers in the members count these records from 0, so reordering them would give
// members the wrong types.
constexpr SDeclRecord _adrStaticModelAnimEventsData[] = {
  mdHandleType(0, "Handle<CStaticModelAnimEventHandler>", "CStaticModelAnimEventHandler"),
  mdPointerType(1, "CSoundSource*", "CSoundSource"),
  mdArrayType(2, "CSoundSource*[4]", mdByIndex(1), (SLONG)sizeof(CSoundSource *), _aslSoundSources),
  mdHandleType(3, "Handle<CAspect>", "CAspect"),
  mdDynamicContainerType(4, "CDynamicContainer<CScriptObject>", "CScriptObject"),
  mdStruct<CStaticModelAnimEventsData>("CStaticModelAnimEventsData").Format(6)
    .FormerName("SStaticModelAnimEventsData").Members(_admStaticModelAnimEventsData),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/StaticModelAnimEventsData", _adrStaticModelAnimEventsData);
