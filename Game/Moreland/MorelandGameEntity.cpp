/*
 * Runs the puzzle sessions of one entity and declares the entity and its properties to the
 * reflection system. OnCreate prepares the setups in the properties, copies them into the entity
 * and has CreateSessions build a session for each; OnBoot fills in sessions still lacking and
 * starts them all, and OnStep then steps each one. Session i belongs to setup i, so the two arrays
 * must keep the same order.
 */
#include "Game/Moreland/MorelandGameEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMorelandGameProperties::mdGetDataType(void) const { return mdTypeOf<CMorelandGameProperties>(); }
CDataType *CMorelandGameEntity::mdGetDataType(void) const { return mdTypeOf<CMorelandGameEntity>(); }

CMorelandGameEntity::CMorelandGameEntity() {
  en_agsGameSessions.SetAllocationStep(16);
  en_assSessionSetup.SetAllocationStep(16);
}

CMorelandGameEntity::~CMorelandGameEntity() {
  en_assSessionSetup.Clear();
  en_agsGameSessions.Clear();
}

// Properties of another type end the creation after the base class's part: no sessions are made
// and stepping is not started here.
void CMorelandGameEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CMorelandGameProperties *pmgp = dynamic_cast<CMorelandGameProperties *>(pep);
  if (pmgp == nullptr) return;
  // The conversion and the limit stay with the properties: a setup is
  // converted once.
  for (INDEX i = 0; i < pmgp->ep_assSessionSetup.Count(); i++) {
    // A reference, so that the cleared flag and the new pack are written back into the properties.
    // A second entity created from them finds the converted pack.
    CSessionSetup &ss = pmgp->ep_assSessionSetup[i];
    if (ss.ss_bConvertBinLevelPack) {
      ss.ss_bConvertBinLevelPack = FALSE;
      ss.ss_plpLevelPack = new (mdTypeOf<CLevelPack>()) CLevelPack;
      // A failed import leaves an empty pack, on which CGameSession::SwitchLevel does nothing.
      ss.ss_plpLevelPack.Get()->ImportBinLevelPack();
    }
    // Comes after the conversion, when the setup already holds its new pack.
    ss.ClampLevel();
  }
  en_assSessionSetup = pmgp->ep_assSessionSetup;
  // Must be set before CreateSessions, which copies it into each new session.
  en_fElementStretch = pmgp->ep_fElementStretch;
  CreateSessions();
  if (!IsStepping()) StartStepping(0);
}

void CMorelandGameEntity::CreateSessions(void) {
  // Starts at the number of sessions present, so repeated calls add no duplicates: with two
  // sessions and three setups only setup 2 gets a new one.
  for (INDEX i = en_agsGameSessions.Count(); i < en_assSessionSetup.Count(); i++) {
    CGameSession &gs = en_agsGameSessions.Push();
    gs.gs_fElementStretch = en_fElementStretch;
    gs.Initialize(this, en_assSessionSetup[i]);
  }
}

void CMorelandGameEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  CreateSessions();
  for (INDEX i = 0; i < en_agsGameSessions.Count(); i++) en_agsGameSessions[i].Start();
}

void CMorelandGameEntity::OnStep(void) {
  CBaseEntity::OnStep();
  for (INDEX i = 0; i < en_agsGameSessions.Count(); i++) en_agsGameSessions[i].Step();
}

// Each session is cleared while it is still in its array; the base class's deletion comes last.
void CMorelandGameEntity::OnDelete(void) {
  for (INDEX i = 0; i < en_agsGameSessions.Count(); i++) en_agsGameSessions[i].Clear();
  en_assSessionSetup.Clear();
  en_agsGameSessions.Clear();
  StopStepping();
  CBaseEntity::OnDelete();
}

namespace {

constexpr SDeclMember _admMorelandGameProperties[] = {
  MD_MEMBER(CMorelandGameProperties, ep_assSessionSetup, mdByIndex(0)).Alias("1").Display("Sessions"),
  MD_MEMBER(CMorelandGameProperties, ep_fElementStretch, "FLOAT").Alias("2").Display("Element stretch"),
};
constexpr SDeclMember _admMorelandGameEntity[] = {
  MD_MEMBER(CMorelandGameEntity, en_agsGameSessions, mdByIndex(1)).Alias("1"),
  MD_MEMBER(CMorelandGameEntity, en_assSessionSetup, mdByIndex(0)).Alias("2"),
  MD_MEMBER(CMorelandGameEntity, en_fElementStretch, "FLOAT").Alias("3"),
};

constexpr SDeclRecord _adrMorelandGameEntity[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CSessionSetup>", "CSessionSetup"),
  mdStaticStackArrayType(1, "CStaticStackArray<CGameSession>", "CGameSession"),
  mdStruct<CMorelandGameProperties>("CMorelandGameProperties").Base("CBaseProperties")
    .Display("Moreland game").Members(_admMorelandGameProperties),
  mdStruct<CMorelandGameEntity>("CMorelandGameEntity").Base("CBaseEntity").Display("Moreland game")
    .Members(_admMorelandGameEntity),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Moreland/MorelandGameEntity", _adrMorelandGameEntity);
