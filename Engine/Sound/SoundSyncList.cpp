/*
 * Runs one frame of a sound list: the listeners gathered since the last update serve a single
 * voice pass and are then dropped.
 */
#include "Engine/Sound/SoundSyncList.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSoundSyncList::mdGetDataType(void) const { return mdTypeOf<CSoundSyncList>(); }

CSoundSyncList::~CSoundSyncList() { sfxForgetList(this); }

void CSoundSyncList::AddListener(CEntity *pen, FLOAT fFactor1, FLOAT fFactor2, const QuatVect &qvPlacement,
                                 const Vector3f &vVelocity) {
  ssl_aslListeners.Push(SoundListener{fFactor1, fFactor2, qvPlacement, vVelocity, pen});
}

void CSoundSyncList::Update(const Time &tmNow) {
  // Declared outside the if so that both scopes last until Update returns, not just to the closing
  // brace.
  CProfileScope psSounds, psUpdate;
  if (prfIsProfilingActive()) {
    static const IDENT idSounds("Sounds");
    static const IDENT idUpdate("Update sounds");
    psSounds.Begin(idSounds);
    psUpdate.Begin(idUpdate);
  }
  sfxSetCurrentList(this);
  sfxUpdateVoices();
  // Emptied only after the voice pass, which runs while the frame's listeners are still in the
  // list.
  ssl_aslListeners.PopAll();
  // Set last, so during the voice pass ssl_tmListTime still holds the previous update's time.
  ssl_tmListTime = tmNow;
}

static constexpr SDeclMember _admSoundSyncList[] = {
  MD_MEMBER(CSoundSyncList, ssl_bSetEFX, "BOOL"),
};
static constexpr SDeclRecord _adrSoundSyncList[] = {
  mdStruct<CSoundSyncList>("CSoundSyncList").Base("CBaseSyncList").Members(_admSoundSyncList),
};
MD_DECLARE_BLOCK("Engine", "Sound/SoundSyncList", _adrSoundSyncList);
