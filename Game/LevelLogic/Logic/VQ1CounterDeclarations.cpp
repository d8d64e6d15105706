// The counter and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/VQ1CounterEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Replication/NetUpdateMembers.h"

CDataType *CVQ1CounterProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1CounterProperties>(); }
CDataType *CVQ1CounterEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1CounterEntity>(); }

// Runs after the record's fields have been read. The fallback 12 equals the member's initial
// value, so a repaired record behaves like a newly placed one. The start count gets no repair
// here: a zero or negative one is accepted, because the entity's own calculations treat it as a
// top of 0.
void CVQ1CounterProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fCountdownSpeed = gmSafeFloat(ep_fCountdownSpeed, 12.0f, "CVQ1CounterProperties", "ep_fCountdownSpeed");
}

void CVQ1CounterEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1CounterEntity";
  // A finite speed of zero or below passes this check unchanged. CountTick handles it by counting
  // at full speed from the first tick.
  en_fCountdownSpeed = gmSafeFloat(en_fCountdownSpeed, 12.0f, strClass, "en_fCountdownSpeed");
  en_fNumber = gmSafeFloat(en_fNumber, -1.0f, strClass, "en_fNumber");
  // The fallback must differ from 0. OnStep raises the zero event only when the last value was not
  // 0 and the current one is, so a repaired 0 could swallow the event of a running countdown.
  en_fLastNumber = gmSafeFloat(en_fLastNumber, -1.0f, strClass, "en_fLastNumber");
  // OnWorldStarted builds the marker and the sound source from this placement, so it has to be
  // usable before then.
  en_qvPlaced = gmSafePlacement(en_qvPlaced);
}

namespace {
// Marks the two members a client's OnStep depends on: the flag that lets the sound run and the
// value behind the bits and the pitch.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};
// The numbers in mdByIndex refer to entries of _adrCounter below: 1 is the handle to another
// placed record, 2 the sound pointer. These links name placed records, not entities;
// OnUpdateProperties turns them into entity handles.
constexpr SDeclMember _admCounterProperties[] = {
  MD_MEMBER(CVQ1CounterProperties, ep_fCountdownSpeed, "FLOAT").Display("Countdown speed"),
  MD_MEMBER(CVQ1CounterProperties, ep_pepTarget, mdByIndex(1)).Display("Zero target"),
  MD_MEMBER(CVQ1CounterProperties, ep_iCountFrom, "INDEX").Display("Count start"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep0, mdByIndex(1)).Display("Bit 0"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep1, mdByIndex(1)).Display("Bit 1"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep2, mdByIndex(1)).Display("Bit 2"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep3, mdByIndex(1)).Display("Bit 3"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep4, mdByIndex(1)).Display("Bit 4"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep5, mdByIndex(1)).Display("Bit 5"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep6, mdByIndex(1)).Display("Bit 6"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep7, mdByIndex(1)).Display("Bit 7"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep8, mdByIndex(1)).Display("Bit 8"),
  MD_MEMBER(CVQ1CounterProperties, ep_pep9, mdByIndex(1)).Display("Bit 9"),
  MD_MEMBER(CVQ1CounterProperties, ep_pbsCounter, mdByIndex(2)).Display("Sound"),
  MD_MEMBER(CVQ1CounterProperties, ep_pbsCounterEnd, mdByIndex(2)).Display("Sound end"),
};
// The marker and the sound source are left out of saves, and en_qvPlaced is kept so that
// OnWorldStarted can make both again. The two times, the flag and the values carry no such
// exclusion, so a countdown can go on from where it was.
constexpr SDeclMember _admCounter[] = {
  MD_MEMBER(CVQ1CounterEntity, en_fCountdownSpeed, "FLOAT").Display("Countdown speed"),
  MD_MEMBER(CVQ1CounterEntity, en_penTarget, mdByIndex(3)).Display("Zero target"),
  MD_MEMBER(CVQ1CounterEntity, en_iCountFrom, "INDEX").Display("Count start"),
  MD_MEMBER(CVQ1CounterEntity, en_pen0, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen1, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen2, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen3, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen4, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen5, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen6, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen7, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen8, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_pen9, mdByIndex(3)),
  MD_MEMBER(CVQ1CounterEntity, en_tmLastTick, "Time"),
  MD_MEMBER(CVQ1CounterEntity, en_tmStart, "Time"),
  MD_MEMBER(CVQ1CounterEntity, en_bCounting, "BOOL").Display("Counting").Hints(_adhSync),
  MD_MEMBER(CVQ1CounterEntity, en_pss0, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1CounterEntity, en_pbsCounter, mdByIndex(2)),
  MD_MEMBER(CVQ1CounterEntity, en_pbsCounterEnd, mdByIndex(2)),
  MD_MEMBER(CVQ1CounterEntity, en_fNumber, "FLOAT").Display("Current value").Hints(_adhSync),
  MD_MEMBER(CVQ1CounterEntity, en_fLastNumber, "FLOAT").Display("Last frame value"),
  MD_MEMBER(CVQ1CounterEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1CounterEntity, en_qvPlaced, "QuatVect"),
};
// The type entries are numbered 0 to 4 in the order they stand. Renumbering or moving one means
// changing each mdByIndex in the two member tables as well.
constexpr SDeclRecord _adrCounter[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdSmartPointerType(2, "Ptr<CBaseSound>", "CBaseSound"),
  mdHandleType(3, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(4, "Handle<CSoundSource>", "CSoundSource"),
  mdStruct<CVQ1CounterProperties>("CVQ1CounterProperties").Base("SBaseProperties").Display("VQ1 Counter")
    .Members(_admCounterProperties),
  mdStruct<CVQ1CounterEntity>("CVQ1CounterEntity").Base("SBaseEntity").Display("VQ1 Counter").Members(_admCounter),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1CounterEntity", _adrCounter);
