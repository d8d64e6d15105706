/*
 * Ties a looping sound to the animation event that started it. Add stores the source's handle and
 * the event's serial in a container, and sndTerminateAnimEventSound later searches the container
 * for that serial to stop the sound and drop the record. The handle lets a source be deleted
 * before its event ends.
 */
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDataType *CSoundAnimEventToTerminate::mdGetDataType(void) const { return mdTypeOf<CSoundAnimEventToTerminate>(); }

void CSoundAnimEventToTerminate::Add(const Handle<CSoundSource> &hssSource, CScriptObjectContainer &cso,
                                     ULONG ulEvent) {
  CSoundAnimEventToTerminate *psaett =
    memNewTypedObject<CSoundAnimEventToTerminate>(mdTypeOf<CSoundAnimEventToTerminate>());
  psaett->saett_hssSoundSource = hssSource;
  psaett->saett_ulEvent = ulEvent;
  cso.Add(psaett);
}

void sndTerminateAnimEventSound(CScriptObjectContainer &cso, ULONG ulEvent) {
  CDataType *pdtRecord = mdTypeOf<CSoundAnimEventToTerminate>();
  for (INDEX i = 0; i < cso.Count(); i++) {
    CScriptObject *pso = cso[i];
    // The type test must pass before the static_cast below, since the container may hold other
    // script objects.
    if (pso == nullptr || !mdIsDerivedFrom(pso->mdGetDataType(), pdtRecord)) continue;
    CSoundAnimEventToTerminate *psaett = static_cast<CSoundAnimEventToTerminate *>(pso);
    if (psaett->saett_ulEvent != ulEvent) continue;
    if (CSoundSource *pss = psaett->saett_hssSoundSource.Get()) pss->ss_pscChannel->Stop();
    // Taken out before it is deleted, so the container is not left with a pointer to a dead
    // record.
    cso.RemoveKeepOrder(psaett);
    obDeleteObject(psaett);
    // One call ends one record: with serials 5, 7, 5 a call for 5 leaves 7, 5. Returning here also
    // avoids going on with an index into the shortened container.
    return;
  }
}

namespace {
constexpr SDeclMember _admSoundAnimEventToTerminate[] = {
  MD_MEMBER(CSoundAnimEventToTerminate, saett_hssSoundSource, mdByIndex(0)),
  MD_MEMBER(CSoundAnimEventToTerminate, saett_ulEvent, "ULONG"),
};
constexpr SDeclRecord _adrSoundAnimEvents[] = {
  mdHandleType(0, "Handle<CSoundSource>", "CSoundSource"),
  mdStruct<CSoundAnimEventToTerminate>("CSoundAnimEventToTerminate").Base("CScriptObject").Format(2)
    .FormerName("SSoundAnimEventToTerminate")
    .Members(_admSoundAnimEventToTerminate),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/SoundAnimEvents", _adrSoundAnimEvents);
