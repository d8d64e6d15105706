#include "Engine/Sound/BaseSound.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CSoundFeeder>(); }
CDataType *CMovieSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CMovieSoundFeeder>(); }

static constexpr SDeclMember _admMovieSoundFeeder[] = {
  MD_MEMBER(CMovieSoundFeeder, msf_slReadOffset, "SLONG"),
  MD_MEMBER(CMovieSoundFeeder, msf_iSoundSource, "INDEX"),
  MD_MEMBER(CMovieSoundFeeder, msf_slPacketSize, "SLONG"),
};
static constexpr SDeclRecord _adrBaseSound[] = {
  mdStruct<CBaseSound>("CBaseSound").Base("CResource"),
  mdStruct<CSoundFeeder>("CSoundFeeder").Base("CObject"),
  mdStruct<CMovieSoundFeeder>("CMovieSoundFeeder").Base("CSoundFeeder").Members(_admMovieSoundFeeder),
};
MD_DECLARE_BLOCK("Engine", "Sound/BaseSound", _adrBaseSound);
