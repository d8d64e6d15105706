/*
 * Routes sound events to the game handler, which chooses how to play the term. Puppet sound events
 * add only a source choice and their own data type; they start and terminate through the base
 * class's code, so a change there affects both kinds.
 */
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"

CDataType *CJorrSoundAnimEvent::mdGetDataType(void) const { return mdTypeOf<CJorrSoundAnimEvent>(); }
// Start passes the event on as a CJorrSoundAnimEvent, so this override is what still identifies it
// as a puppet event by data type.
CDataType *CPuppetSoundAnimEvent::mdGetDataType(void) const { return mdTypeOf<CPuppetSoundAnimEvent>(); }

BOOL CJorrSoundAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG ulSerial, ULONG) {
  CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh);
  // TRUE obliges a later Terminate with the same serial; a handler of another class gives FALSE,
  // as nothing plays.
  return pjaeh != nullptr ? pjaeh->StartSoundEvent(this, ulSerial) : FALSE;
}

void CJorrSoundAnimEvent::Terminate(CAnimEventHandler *paeh, ULONG ulSerial) {
  if (CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh)) pjaeh->TerminateSoundEvent(ulSerial);
}

// A term named Step reads "Step (Sound)".
CString CJorrSoundAnimEvent::mdGetName(void) { return CString(ssae_idSound.GetName()) + " (Sound)"; }

namespace {

// Each entry pairs the value with its identifier and its display text.
constexpr SDeclEnumEntry _adeePuppetSoundSourceType[] = {
  {PSST_MOUTH, "PSST_MOUTH", "Mouth"},
  {PSST_MOVE, "PSST_MOVE", "Move"},
  {PSST_AVAILABLE, "PSST_AVAILABLE", "Available source"},
};
constexpr SDeclMember _admJorrSoundAnimEvent[] = {
  MD_MEMBER(CJorrSoundAnimEvent, ssae_idSound, "IDENT").Display("Sound scheme term"),
};
constexpr SDeclMember _admPuppetSoundAnimEvent[] = {
  MD_MEMBER(CPuppetSoundAnimEvent, psae_psstSoundSourceType, "PuppetSoundSourceType").Display("Puppet source"),
};
constexpr SDeclRecord _adrSoundAnimEvents[] = {
  mdEnum<PuppetSoundSourceType>("PuppetSoundSourceType", _adeePuppetSoundSourceType),
  mdStruct<CJorrSoundAnimEvent>("CJorrSoundAnimEvent").Base("CAnimEvent").Display("Sound event").Format(1)
    .Members(_admJorrSoundAnimEvent).Operations(mdListOf(mdl_adoAnimEventNamed<CJorrSoundAnimEvent>)),
  mdStruct<CPuppetSoundAnimEvent>("CPuppetSoundAnimEvent").Base("CJorrSoundAnimEvent").Display("Puppet sound event")
    .FormerName("SPuppetSoundAnimEvent").Format(2).Members(_admPuppetSoundAnimEvent),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Kinds/Sound", _adrSoundAnimEvents);
