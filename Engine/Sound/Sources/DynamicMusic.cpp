/*
 * Gives each half of the music cross-fader a sound source of its own, made on construction and
 * deleted on destruction. Copying moves volumes between records but leaves each with its own
 * source. The reflection tables keep the same rule by flagging the source pointer, so code that
 * goes through them does not share it either.
 */
#include "Engine/Sound/Sources/DynamicMusic.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Reflection/Declare/Declare.h"

CDynamicMusicSource::CDynamicMusicSource() { dms_pssSource = new (sndGetSoundSourceDataType()) CSoundSource; }

CDynamicMusicSource::~CDynamicMusicSource() {
  if (dms_pssSource != nullptr) dms_pssSource->DeleteSubtree();
  dms_pssSource = nullptr;
}

// Delegating to the default constructor first gives the copy a new source. Copying the pointer
// instead would leave two destructors deleting the same object.
CDynamicMusicSource::CDynamicMusicSource(const CDynamicMusicSource &dms) : CDynamicMusicSource() { *this = dms; }

// Leaves dms_pssSource alone, so the target keeps the source it has; self-assignment changes
// nothing.
CDynamicMusicSource &CDynamicMusicSource::operator=(const CDynamicMusicSource &dms) {
  dms_fDesiredVolume = dms.dms_fDesiredVolume;
  dms_fCurrentVolume = dms.dms_fCurrentVolume;
  dms_fStartFadeVolume = dms.dms_fStartFadeVolume;
  return *this;
}

namespace {

constexpr SLONG _aslTwoSources[] = {2};

// The sources are the record's own: a copy or a read makes new ones.
constexpr SDeclMember _admDynamicMusicSource[] = {
  MD_MEMBER(CDynamicMusicSource, dms_pssSource, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDynamicMusicSource, dms_fDesiredVolume, "FLOAT"),
  MD_MEMBER(CDynamicMusicSource, dms_fCurrentVolume, "FLOAT"),
  MD_MEMBER(CDynamicMusicSource, dms_fStartFadeVolume, "FLOAT"),
};
constexpr SDeclMember _admDynamicMusic[] = {
  MD_MEMBER(CDynamicMusic, dm_pbsMusic, mdByIndex(1)),
  MD_MEMBER(CDynamicMusic, dm_fVolumeMultiplier, "FLOAT"),
  MD_MEMBER(CDynamicMusic, dm_fFadeInTime, "FLOAT"),
  MD_MEMBER(CDynamicMusic, dm_iActiveSource, "INDEX"),
  MD_MEMBER(CDynamicMusic, dm_admsSources, mdByIndex(2)),
  MD_MEMBER(CDynamicMusic, dm_ulFlags, "SndFlags"),
};
// The number given to mdByIndex in the member tables is the first argument of an entry here:
// dm_admsSources uses 2, the array of two sources. Renumbering an entry means changing both
// places.
constexpr SDeclRecord _adrDynamicMusic[] = {
  mdPointerType(0, "CSoundSource*", "CSoundSource"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdArrayType(2, "CDynamicMusicSource[2]", "CDynamicMusicSource", (SLONG)sizeof(CDynamicMusicSource), _aslTwoSources),
  mdStruct<CDynamicMusicSource>("CDynamicMusicSource").Members(_admDynamicMusicSource),
  mdStruct<CDynamicMusic>("CDynamicMusic").Display("Dynamic music").Members(_admDynamicMusic),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/Sources/DynamicMusic", _adrDynamicMusic);
