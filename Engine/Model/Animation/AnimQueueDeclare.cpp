// Anim queues, their states and played animations as reflected types, with
// the member identifiers saved games use.

#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAnimQueueImp::mdGetDataType(void) const { return mdTypeOf<CAnimQueueImp>(); }
CDataType *CAnimQueue::mdGetDataType(void) const { return mdTypeOf<CAnimQueue>(); }
CDataType *CModelAnimQueue::mdGetDataType(void) const { return mdTypeOf<CModelAnimQueue>(); }
CDataType *CEntityAnimQueue::mdGetDataType(void) const { return mdTypeOf<CEntityAnimQueue>(); }

namespace {

// Registered as PlayedAnimFlags, the type name pai_ulFlags is declared with below. An entry gives
// the flag's value, its identifier and a readable name.
constexpr SDeclEnumEntry _adeePlayedAnimFlags[] = {
  {PAF_LOOPING, "PAF_LOOPING", "Looping"},
  {PAF_REMOVEONEND, "PAF_REMOVEONEND", "RemoveOnEnd"},
  {PAF_REVERSE, "PAF_REVERSE", "Reverse"},
  {PAF_MANUAL_STEP, "PAF_MANUAL_STEP", "Manual step"},
};

// The aliases are the identifiers a saved game knows these members by, so a member may be renamed
// but has to keep its number.
constexpr SDeclMember _admPlayedAnimImp[] = {
  MD_MEMBER(PlayedAnimImp, pai_ulIdent, "ULONG").Alias("1"),
  MD_MEMBER(PlayedAnimImp, pai_tmStartTime, "Time").Alias("2"),
  MD_MEMBER(PlayedAnimImp, pai_fSpeedMul, "FLOAT").Alias("3"),
  MD_MEMBER(PlayedAnimImp, pai_fOoSpeedMul, "FLOAT").Alias("4"),
  MD_MEMBER(PlayedAnimImp, pai_fTimeOffset, "FLOAT").Alias("5"),
  MD_MEMBER(PlayedAnimImp, pai_fAnimStrength, "FLOAT").Alias("6"),
  MD_MEMBER(PlayedAnimImp, pai_idAnimation, "IDENT").Alias("7"),
  MD_MEMBER(PlayedAnimImp, pai_ulFlags, "PlayedAnimFlags").Alias("8"),
  MD_MEMBER(PlayedAnimImp, pai_iAnimationGroup, "INDEX").Alias("9"),
};
// The fade time and its multiplier are both stored. The evaluation takes seconds times
// pli_fOoFadeTime as the fade factor, so the two have to agree: a fade of 0.2 s goes with 5, and
// 0.05 s into it the factor is 0.25.
constexpr SDeclMember _admPlayedListImp[] = {
  MD_MEMBER(PlayedListImp, pli_ulIdent, "ULONG").Alias("1"),
  MD_MEMBER(PlayedListImp, pli_tmStartTime, "Time").Alias("2"),
  MD_MEMBER(PlayedListImp, pli_fFadeTime, "FLOAT").Alias("3"),
  MD_MEMBER(PlayedListImp, pli_fOoFadeTime, "FLOAT").Alias("4"),
  MD_MEMBER(PlayedListImp, pli_apaPlayedAnims, mdByIndex(0)).Alias("5"),
};
// Aliases 2 and 3 are not used here; closing the gap would give stored members other identifiers.
// The motion handlers are neither saved nor copied, so a queue read back has to be given its
// handlers again.
constexpr SDeclMember _admAnimQueueImp[] = {
  MD_MEMBER(CAnimQueueImp, aq_ulAge, "ULONG").Alias("1"),
  MD_MEMBER(CAnimQueueImp, aq_amhMotionHandlers, mdByIndex(5)).Alias("4").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CAnimQueueImp, aq_ulEventCounter, "ULONG").Alias("5"),
  MD_MEMBER(CAnimQueueImp, aq_aplLists, mdByIndex(1)).Alias("6"),
  MD_MEMBER(CAnimQueueImp, aq_ulPlayedLists, "ULONG").Alias("7"),
  MD_MEMBER(CAnimQueueImp, aq_ulPlayedAnims, "ULONG").Alias("8"),
  MD_MEMBER(CAnimQueueImp, aq_aaaeActiveEvents, mdByIndex(6)).Alias("9"),
};
// The state object belongs to the queue, unlike the pointers of the two derived queues, which only
// lead back to an instance.
constexpr SDeclMember _admAnimQueue[] = {
  MD_MEMBER(CAnimQueue, aq_paqi, mdByIndex(2)).Alias("1").Flags(MDF_OWNS),
};
// The instance sets its own queue's owner; it is never stored.
constexpr SDeclMember _admModelAnimQueue[] = {
  MD_MEMBER(CModelAnimQueue, maq_pmiModel, mdByIndex(3)).Alias("2").Flags(MDF_NOTSAVEDORCOPIED),
};
// CModelAnimQueue uses alias 2 as well; the two do not clash, since neither class derives from the
// other. CEntityAnimInstance::mdPostRead sets this pointer again after reading.
constexpr SDeclMember _admEntityAnimQueue[] = {
  MD_MEMBER(CEntityAnimQueue, eaq_peaiInstance, mdByIndex(7)).Alias("2").Flags(MDF_NOTSAVEDORCOPIED),
};
// A handle: two numbers and the queue they belong to. pa_paq is stored with it but not marked as
// owned.
constexpr SDeclMember _admPlayedAnim[] = {
  MD_MEMBER(PlayedAnim, pa_ulAnim, "ULONG").Alias("1"),
  MD_MEMBER(PlayedAnim, pa_ulList, "ULONG").Alias("2"),
  MD_MEMBER(PlayedAnim, pa_paq, mdByIndex(4)).Alias("3"),
};
constexpr SDeclMember _admPlayedList[] = {
  MD_MEMBER(PlayedList, pl_ulList, "ULONG").Alias("1"),
  MD_MEMBER(PlayedList, pl_paq, mdByIndex(4)).Alias("2"),
};

// The mdByIndex(n) of the member lists refers to the helper type numbered n here, which is also
// its position. Keep the two in step when adding one: mdByIndex(5) of aq_amhMotionHandlers has to
// stay the dynamic container.
constexpr SDeclRecord _adrAnimQueues[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<PlayedAnimImp>", "PlayedAnimImp"),
  mdStaticStackArrayType(1, "CStaticStackArray<PlayedListImp>", "PlayedListImp"),
  mdPointerType(2, "CAnimQueueImp*", "CAnimQueueImp"),
  mdPointerType(3, "CModelInstance*", "CModelInstance"),
  mdPointerType(4, "CAnimQueue*", "CAnimQueue"),
  mdDynamicContainerType(5, "CDynamicContainer<CMotionHandler>", "CMotionHandler"),
  mdStaticStackArrayType(6, "CStaticStackArray<ActiveAnimEvent>", "ActiveAnimEvent"),
  mdPointerType(7, "CEntityAnimInstance*", "CEntityAnimInstance"),
  mdFlagSet<PlayedAnimFlags>("PlayedAnimFlags", _adeePlayedAnimFlags),
  mdStruct<PlayedAnimImp>("PlayedAnimImp").Members(_admPlayedAnimImp),
  mdStruct<PlayedListImp>("PlayedListImp").Members(_admPlayedListImp),
  mdStruct<CAnimQueueImp>("CAnimQueueImp").Base("CObject").Members(_admAnimQueueImp),
  mdStruct<CAnimQueue>("CAnimQueue").Base("CObject").Members(_admAnimQueue),
  mdStruct<CModelAnimQueue>("CModelAnimQueue").Base("CAnimQueue").Members(_admModelAnimQueue),
  mdStruct<CEntityAnimQueue>("CEntityAnimQueue").Base("CAnimQueue").Members(_admEntityAnimQueue),
  mdStruct<PlayedAnim>("PlayedAnim").Members(_admPlayedAnim),
  mdStruct<PlayedList>("PlayedList").Members(_admPlayedList),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/AnimQueue", _adrAnimQueues);
