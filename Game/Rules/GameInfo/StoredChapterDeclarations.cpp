// The reflection of the stored chapter and level status: stored in saved
// games with the game information. The player saves are owned by their
// chapter status.

#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// The extents of the fixed array type below: one dimension of STORED_PLAYER_SAVES elements. The
// name of that type spells out 64, so changing the constant means changing the name too.
constexpr SLONG _aslPlayerSaves[] = {STORED_PLAYER_SAVES};

// mdByIndex(2) refers to the type numbered 2 in _adrStoredChapter, the array of ULONG. The numbers
// there and the references in these member tables must change together.
constexpr SDeclMember _admEntityIDContainer[] = {
  MD_MEMBER(CEntityIDContainer, ec_aulEntityID, mdByIndex(2)).Alias("1"),
};
constexpr SDeclMember _admBeaconData[] = {
  MD_MEMBER(CNavigationalBeaconData, nbd_ulNavigationalBeaconID, "ULONG"),
  MD_MEMBER(CNavigationalBeaconData, nbd_bActive, "BOOL"),
};
// A beacon is stored as its ID and state, not as a reference to the entity. Objectives and secrets
// below follow the same pattern.
constexpr SDeclMember _admObjectiveData[] = {
  MD_MEMBER(CMissionObjectiveData, mod_ulMissionObjectiveID, "ULONG"),
  MD_MEMBER(CMissionObjectiveData, mod_mosMissionObjectiveState, "MissionObjectiveState"),
  MD_MEMBER(CMissionObjectiveData, mod_iRenderingIndex, "INDEX").Alias("mod_iActivationIndex"),
};
constexpr SDeclMember _admSecretData[] = {
  MD_MEMBER(CSecretEntityData, sed_ulSecretID, "ULONG"),
  MD_MEMBER(CSecretEntityData, sed_sesState, "SecretEntityState"),
};
// The chapter ID is declared as INDEX, matching the field, whose -1 stands for the start of the
// world. MDF_OWNS on the player saves agrees with the destructor, which deletes them; the
// remaining members are held by value.
constexpr SDeclMember _admChapterStatus[] = {
  MD_MEMBER(CStoredChapterStatus, scs_strWorld, "CString"),
  MD_MEMBER(CStoredChapterStatus, scs_ulChapterEntityID, "INDEX"),
  MD_MEMBER(CStoredChapterStatus, scs_gsGameStats, "CGameStats"),
  MD_MEMBER(CStoredChapterStatus, scs_ahpsPlayerData, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CStoredChapterStatus, scs_ceidUnableToResurrect, "CEntityIDContainer"),
  MD_MEMBER(CStoredChapterStatus, scs_anbdNavigationalBeacons, mdByIndex(3)),
  MD_MEMBER(CStoredChapterStatus, scs_amodMissionObjectives, mdByIndex(4)),
  MD_MEMBER(CStoredChapterStatus, scs_asedSecretEntities, mdByIndex(5)),
};
// Both chapters are embedded by value, so ownership of the saves is stated once, in the chapter's
// own table.
constexpr SDeclMember _admLevelStatus[] = {
  MD_MEMBER(CStoredLevelStatus, sls_scsFirstChapter, "CStoredChapterStatus"),
  MD_MEMBER(CStoredLevelStatus, sls_scsCurrentChapter, "CStoredChapterStatus"),
  MD_MEMBER(CStoredLevelStatus, sls_sgpGameParams, "CProjectParams"),
};

// Types without a C++ name of their own come first, numbered so that members can refer to them.
// scs_ahpsPlayerData, for example, leads to type 1, the array, whose elements are type 0, the
// handle to CPlayerSave. Numbers 3, 4 and 5 are the lists of beacons, objectives and secrets.
constexpr SDeclRecord _adrStoredChapter[] = {
  mdHandleType(0, "Handle<CPlayerSave>", "CPlayerSave"),
  mdArrayType(1, "Handle<CPlayerSave>[64]", mdByIndex(0), MD_POINTER_SIZE, _aslPlayerSaves),
  mdStaticStackArrayType(2, "CStaticStackArray<ULONG>", "ULONG"),
  mdStaticStackArrayType(3, "CStaticStackArray<CNavigationalBeaconData>", "CNavigationalBeaconData"),
  mdStaticStackArrayType(4, "CStaticStackArray<CMissionObjectiveData>", "CMissionObjectiveData"),
  mdStaticStackArrayType(5, "CStaticStackArray<CSecretEntityData>", "CSecretEntityData"),
  mdStruct<CEntityIDContainer>("CEntityIDContainer").Members(_admEntityIDContainer),
  mdStruct<CNavigationalBeaconData>("CNavigationalBeaconData").Members(_admBeaconData),
  mdStruct<CMissionObjectiveData>("CMissionObjectiveData").Members(_admObjectiveData),
  mdStruct<CSecretEntityData>("CSecretEntityData").Members(_admSecretData),
  mdStruct<CStoredChapterStatus>("CStoredChapterStatus").Base("CObject").FormerName("CChapterSaveGame")
    .Members(_admChapterStatus),
  mdStruct<CStoredLevelStatus>("CStoredLevelStatus").Base("CObject").Members(_admLevelStatus),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameInfo/StoredChapterStatus", _adrStoredChapter);
