// The reflection of the player's puppet. The puppet's cheats are
// a client's requests to the server; none is open to level content.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// A method under its script name "CPlayerPuppetEntity::<name>", sent from a
// client to the server.
#define PLAYER_REQUEST(iIndex, Method, ...)                                                                      \
  mdFunctionType<&CPlayerPuppetEntity::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, "CPlayerPuppetEntity", #Method, \
                                                                         "void")                                 \
    .Flags(DTF_REMOTECALL | DTF_RELIABLE),                                                                       \
  mdFunctionGlobal<&CPlayerPuppetEntity::Method>("CPlayerPuppetEntity::" #Method, iIndex)

constexpr SDeclArgument _adaFlags[] = {{"ULONG", "ulFlags"}};
constexpr SDeclArgument _adaAmount[] = {{"SLONG", "slAmount"}};
constexpr SDeclArgument _adaLives[] = {{"INDEX", "ctLives"}};

constexpr SDeclMember _admPlayerPuppetEntity[] = {
  MD_MEMBER(CPlayerPuppetEntity, en_strCurrentPlayerName, "CString"),
  MD_MEMBER(CPlayerPuppetEntity, en_slDeaths, "SLONG"),
  MD_MEMBER(CPlayerPuppetEntity, en_henCurrentCamera, "Handle<CEntity>"),
  MD_MEMBER(CPlayerPuppetEntity, en_henRide, "Handle<CEntity>"),
  MD_MEMBER(CPlayerPuppetEntity, en_henOperator, "Handle<CEntity>"),
  MD_MEMBER(CPlayerPuppetEntity, en_ulPlayerFlags, "ULONG"),
  MD_MEMBER(CPlayerPuppetEntity, en_ulCheatFlags, "ULONG"),
  MD_MEMBER(CPlayerPuppetEntity, en_iPing, "INDEX"),
  MD_MEMBER(CPlayerPuppetEntity, en_iArmor, "INDEX"),
  MD_MEMBER(CPlayerPuppetEntity, en_tmLifeAdded, "Time"),
  MD_MEMBER(CPlayerPuppetEntity, en_ctLivesAdded, "INDEX"),
  MD_MEMBER(CPlayerPuppetEntity, en_bLifeAddedByScore, "BOOL"),
};
constexpr SDeclArgument _adaAddLife[] = {{"BOOL", "bByScore"}};
// An extra life: the authority runs it and sends it to every client. The
// cheats are a client's requests to the server.
constexpr SDeclTypeLink _adtlPlayerPuppetMethods[] = {
  mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4), mdByIndex(5), mdByIndex(6),
};

constexpr SDeclRecord _adrPlayer[] = {
  mdFunctionType<&CPlayerPuppetEntity::OnAddLife, _adaAddLife>(0, "CPlayerPuppetEntity", "OnAddLife", "void")
    .Flags(DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE),
  mdFunctionGlobal<&CPlayerPuppetEntity::OnAddLife>("CPlayerPuppetEntity::OnAddLife", 0),
  PLAYER_REQUEST(1, SetCheatFlags, _adaFlags),
  PLAYER_REQUEST(2, GiveArmorCheat, _adaAmount),
  PLAYER_REQUEST(3, GiveHealthCheat, _adaAmount),
  PLAYER_REQUEST(4, GiveAllCheat),
  PLAYER_REQUEST(5, AddLivesCheat, _adaLives),
  PLAYER_REQUEST(6, SetLivesCheat, _adaLives),
  mdStruct<CPlayerPuppetProperties>("CPlayerPuppetProperties").Base("SBaseProperties").Display("Player puppet"),
  mdStruct<CPlayerPuppetEntity>("CPlayerPuppetEntity").Base("CPuppetEntity").Display("Player puppet")
    .Members(_admPlayerPuppetEntity).Methods(_adtlPlayerPuppetMethods),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Player", _adrPlayer);
