/*
 * Chooses the translation string for a player's death and the names that go with it.
 * plrComposeDeathMessage sorts the death into one of four cases, tested in this order: no killer,
 * the player's own puppet, another player, any other killer. Each case has its own chooser, which
 * sees only the damage type, weapon or killer names it is given and returns a string literal, so
 * callers never free the result. The names compared are interned on first use and only read after
 * that.
 */
#include "Game/Player/Chat/DeathMessages.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/GameEnv/GameEnvInterface.h"

namespace {

// These six texts are returned by both the chooser for deaths without a killer and the one for
// suicides. Sharing them keeps one key from getting two wordings.
constexpr const char *strWasBlownAway = "RORUDeathMessage.WasBlownAway=%1 was blown away.";
constexpr const char *strDrowned = "RORUDeathMessage.Drowned=%1 has drowned.";
constexpr const char *strFrozen = "RORUDeathMessage.Frozen=%1 has frozen.";
constexpr const char *strDissolved = "RORUDeathMessage.Dissolved=%1 dissolved.";
constexpr const char *strBurstIntoFlames = "RORUDeathMessage.BurstIntoFlames=%1 burst into flames.";
constexpr const char *strFellIntoSpikeHole = "RORUDeathMessage.FellIntoSpikeHole=%1 fell into a spike-hole.";

// The names compared, interned once.
struct SDeathNames {
  // Compared with the killer's category, not its kind, to tell deaths by a player from all others.
  IDENT dn_idPlayer{"Player"};
  IDENT dn_idKnife{"Knife"}, dn_idChainsaw{"Chainsaw"};
  IDENT dn_idSingleShotgun{"SingleShotgun"}, dn_idDoubleShotgun{"DoubleShotgun"}, dn_idTommyGun{"TommyGun"};
  IDENT dn_idMiniGun{"MiniGun"}, dn_idSniper{"Sniper"};
  IDENT dn_idGrenadeLauncher{"GrenadeLauncher"}, dn_idRocketLauncher{"RocketLauncher"};
  IDENT dn_idCannon{"Cannon"};
  // Has to spell the same name as the Oculid row of _akmKillers, because plrDeathMessageByKiller
  // recognises that row by it.
  IDENT dn_idOculid{"Oculid"};
  // These are kinds, while dn_idOculid is a category. Within the Oculid row they turn the text
  // from a beating into a bite.
  IDENT dn_aidFlyingGrulks[4] = {IDENT("GrulkFemale_Flying"), IDENT("GrulkFemale_Flying_Invisible"),
                                 IDENT("GrulkMale_Flying"), IDENT("GrulkMale_Flying_Invisible")};
};

// Built on the first call and not at program start, so it does not depend on the order in which
// static objects of different files are constructed.
const SDeathNames &Names(void) {
  static const SDeathNames dn;
  return dn;
}

// A test of the deaths by other killers: the kind or the category, with
// the text for punches (null: the same text for every damage type).
struct SKillerMessage {
  // TRUE compares km_strName with the killer's category, FALSE with its kind.
  BOOL km_bCategory;
  const char *km_strName;
  // Null only in the Oculid row, whose text is picked in code. A null in another row would be
  // returned to the caller as the message.
  const char *km_strText;
  const char *km_strPunchText;
};

// Tested in this order; the first match wins. The Oculid category is
// tested in its place by the code below (it depends on the kind).
constexpr SKillerMessage _akmKillers[] = {
  {TRUE, "Reptiloid", "RORUDeathMessage.Reptiloid=A Reptiloid killed %1.", nullptr},
  {FALSE, "Vidad", "RORUDeathMessage.Vidad=%1 was killed by a Vidad.",
   "RORUDeathMessage.VidadPunch=%1 was ripped apart by a Vidad."},
  {FALSE, "Harpy", "RORUDeathMessage.Harpy=A Shrieking Harpy got %1 spellbound.",
   "RORUDeathMessage.HarpyPunch=%1 was beaten by a Shrieking Harpy."},
  {FALSE, "Vazezevi", "RORUDeathMessage.Vazezevi=A horned charger sent %1 flying.", nullptr},
  {TRUE, "Walker", "RORUDeathMessage.Cyborg=A Cyborg blew %1 away.", nullptr},
  {TRUE, "Stingman", "RORUDeathMessage.Arachnoid=An Arachnoid poured lead into %1.",
   "RORUDeathMessage.ArachnoidPunch=%1 was stabbed by an Arachnoid."},
  {FALSE, "Bomberman", "RORUDeathMessage.Bomber=%1 was bombed by a Bomber.", nullptr},
  {FALSE, "Kamikaze", "RORUDeathMessage.Kamikaze=%1 fell victim of a Kamikaze.", nullptr},
  {FALSE, "Firecracker", "RORUDeathMessage.Firecracker=A Firecracker tickled %1 to death.", nullptr},
  {FALSE, "Blastman", "RORUDeathMessage.Rocketeer=A Rocketeer tickled %1 to death.", nullptr},
  {FALSE, "Drumhal", "RORUDeathMessage.Drumhal=Drumhal gunned %1 down.", nullptr},
  {TRUE, "Skarn", "RORUDeathMessage.Skarn=A Skarn sent %1 into the halls of Valhalla.", nullptr},
  {FALSE, "Gizmo", "RORUDeathMessage.BogLeaper=%1 ate a bog leaper.", nullptr},
  {FALSE, "ElectroFish", "RORUDeathMessage.Fish=%1 was electrocuted by a fish.", nullptr},
  {TRUE, "Oculid", nullptr, nullptr},
  {FALSE, "RezorazLarva", "RORUDeathMessage.RezorazLarva=Rezoraz larva reduced %1 to pulp.", nullptr},
  {TRUE, "LavaElemental", "RORUDeathMessage.LavaGolem=%1 was killed by a Lava Golem.", nullptr},
  {FALSE, "VedOzi", "RORUDeathMessage.VedOzi=Dev Ivu killed %1.", nullptr},
  {FALSE, "Demon", "RORUDeathMessage.Demon=A Demon executed %1.", nullptr},
  {FALSE, "Gourdling", "RORUDeathMessage.Gourdling=Gourdling dismembered %1.", nullptr},
  {FALSE, "CannonStatic", "RORUDeathMessage.Cannon=A Cannon killed %1.", nullptr},
  {FALSE, "CannonRotating", "RORUDeathMessage.Cannon=A Cannon killed %1.", nullptr},
  {FALSE, "Rezaradu", "RORUDeathMessage.Rezaradu=%1 was -*blown away*- by Rezaradu.", nullptr},
};
// Taken from the table, so a new row also enlarges the array in KillerNames and the search loop.
constexpr INDEX ctKillers = sizeof(_akmKillers) / sizeof(_akmKillers[0]);

// The interned km_strName of each row, at the same index as in _akmKillers. Building them once
// spares the search from interning every name again at each death.
const IDENT *KillerNames(void) {
  static const struct SKillerNames {
    IDENT kn_aid[ctKillers];
    SKillerNames() {
      for (INDEX i = 0; i < ctKillers; i++) kn_aid[i] = IDENT(_akmKillers[i].km_strName);
    }
  } kn;
  return kn.kn_aid;
}

// The name players know a player by: the platform's, when it names
// players, else the one the puppet carries.
CString PlayerName(CPlayerBrainEntity *pbr, CPlayerPuppetEntity *ppup) {
  // Both pointers must be valid, as neither is tested here; plrComposeDeathMessage checks the
  // puppet, and a killer's brain, before it calls. Both are needed because the platform's name
  // goes by the brain's player index and the other name is stored in the puppet.
  CGameEnvInterface *pgenv = genvGetCurrent();
  if (pgenv != nullptr && pgenv->UsesPlatformSessions()) return genvGetPlayerName(pbr->en_iPlayer);
  return ppup->en_strCurrentPlayerName;
}

}  // namespace

// Damage types without a case of their own end in the general text: DMT_PUNCH, for example, gives
// "%1 passed away."
const char *plrDeathMessageWithoutKiller(EDamageType eType) {
  switch (eType) {
    case DMT_PIERCING:
    case DMT_EXPLOSION: return strWasBlownAway;
    case DMT_CRUSHING: return "RORUDeathMessage.Squashed=%1 was squashed.";
    case DMT_IMPACT: return "RORUDeathMessage.Swashed=%1 swashed.";
    case DMT_DROWNING: return strDrowned;
    case DMT_HEAT: return "RORUDeathMessage.StoodInTheSun=%1 stood in the sun for too long.";
    case DMT_COLD: return strFrozen;
    case DMT_ACID: return strDissolved;
    case DMT_ABYSS: return "RORUDeathMessage.OverTheEdge=%1 went over the edge.";
    case DMT_BURNING: return strBurstIntoFlames;
    case DMT_SPIKESTAB: return strFellIntoSpikeHole;
    default: return "RORUDeathMessage.PassedAway=%1 passed away.";
  }
}

// Not the same mapping as for deaths without a killer. DMT_IMPACT gives "was blown away" here but
// "swashed" there, and DMT_CRUSHING, DMT_HEAT and DMT_ABYSS fall through to the suicide text.
const char *plrDeathMessageOfSuicide(EDamageType eType) {
  switch (eType) {
    case DMT_PIERCING:
    case DMT_IMPACT:
    case DMT_EXPLOSION: return strWasBlownAway;
    case DMT_DROWNING: return strDrowned;
    case DMT_COLD: return strFrozen;
    case DMT_ACID: return strDissolved;
    case DMT_BURNING: return strBurstIntoFlames;
    case DMT_SPIKESTAB: return strFellIntoSpikeHole;
    default: return "RORUDeathMessage.Suicide=%1 has committed suicide.";
  }
}

// The weapon alone decides, except for the cannon, where the damage type matters too. A weapon
// that is not listed gets the plain "killed" text. All results use both %1 and %2, so the caller
// has to supply two names.
const char *plrDeathMessageByPlayer(const IDENT &idWeapon, EDamageType eType) {
  const SDeathNames &dn = Names();
  if (idWeapon == dn.dn_idKnife || idWeapon == dn.dn_idChainsaw) {
    return "RORUDeathMessage.PlayerCutIntoPieces=%1 cut %2 into pieces.";
  }
  if (idWeapon == dn.dn_idSingleShotgun || idWeapon == dn.dn_idDoubleShotgun || idWeapon == dn.dn_idTommyGun ||
      idWeapon == dn.dn_idMiniGun || idWeapon == dn.dn_idSniper) {
    return "RORUDeathMessage.PlayerPouredLead=%1 poured lead into %2.";
  }
  if (idWeapon == dn.dn_idGrenadeLauncher || idWeapon == dn.dn_idRocketLauncher) {
    return "RORUDeathMessage.PlayerBlewAway=%1 blew %2 away.";
  }
  // One weapon with two texts: DMT_EXPLOSION gives "nuked", any other damage type "smashed with a
  // cannon".
  if (idWeapon == dn.dn_idCannon) {
    return eType == DMT_EXPLOSION ? "RORUDeathMessage.PlayerNuked=%1 nuked %2."
                                  : "RORUDeathMessage.PlayerSmashedWithCannon=%1 smashed %2 with a cannon.";
  }
  return "RORUDeathMessage.PlayerKilled=%1 killed %2.";
}

// Walks _akmKillers from the top, so row order decides when kind and category match different
// rows: kind "Vidad" with category "Reptiloid" gets the Reptiloid text. With DMT_PUNCH a "Harpy"
// gives "was beaten by", while a "Gizmo", which has no punch text, keeps its usual one.
const char *plrDeathMessageByKiller(const IDENT &idKind, const IDENT &idCategory, EDamageType eType) {
  const SDeathNames &dn = Names();
  const IDENT *aidNames = KillerNames();
  for (INDEX i = 0; i < ctKillers; i++) {
    const SKillerMessage &km = _akmKillers[i];
    // Each row looks at one of the two names only; the other plays no part in the match.
    if ((km.km_bCategory ? idCategory : idKind) != aidNames[i]) continue;
    // Must come before the general return below, as this row's texts are null. Kind
    // "GrulkMale_Flying" in category "Oculid" gives the bite, any other kind in that category the
    // beating.
    if (aidNames[i] == dn.dn_idOculid) {
      for (const IDENT &idFlying : dn.dn_aidFlyingGrulks) {
        if (idKind == idFlying) return "RORUDeathMessage.GrulkBite=A Grulk bit %1 to death.";
      }
      return "RORUDeathMessage.Grulk=%1 was beaten up by a Grulk.";
    }
    return eType == DMT_PUNCH && km.km_strPunchText != nullptr ? km.km_strPunchText : km.km_strText;
  }
  // Reached when neither the kind nor the category is in the table, so this function still returns
  // a text for unknown killers.
  return "RORUDeathMessage.Missing=%1 is missing in action.";
}

void plrComposeDeathMessage(CPlayerBrainEntity *pbr, const CDamage &dmg, CString &strText, CString &strFirstName,
                            CString &strSecondName) {
  // Cleared before anything can return, so an early exit leaves an empty text and not what the
  // caller's strings held before.
  strText = "";
  strFirstName = "";
  strSecondName = "";
  CPlayerPuppetEntity *ppupVictim = pbr->GetPuppet();
  if (CODEGUARD_CHECK(ppupVictim == nullptr)) return;
  const CString strVictim = PlayerName(pbr, ppupVictim);
  // Tested first, because the branches below rely on a source character being named. Only the
  // damage type is left to choose by.
  if (dmg.dmg_idSourceCharacter.IsEmpty()) {
    strText = plrDeathMessageWithoutKiller(dmg.dmg_eType);
    strFirstName = strVictim;
    return;
  }
  if (dmg.dmg_idSourceCharacterClass == Names().dn_idPlayer) {
    CEntity *penKiller = dmg.dmg_henInflictor.Get();
    // Compared before the casts, since a suicide needs no second name. A null inflictor cannot
    // equal the victim, which was checked above; it goes on to the cast, stays null there and
    // leaves the text empty.
    if (penKiller == ppupVictim) {
      strText = plrDeathMessageOfSuicide(dmg.dmg_eType);
      strFirstName = strVictim;
      return;
    }
    CPlayerPuppetEntity *ppupKiller = dynamic_cast<CPlayerPuppetEntity *>(penKiller);
    if (CODEGUARD_CHECK(ppupKiller == nullptr)) return;
    // The killer's brain is needed only for its name, which may be looked up by player index.
    // Without a brain no message is made, even though the weapon is known.
    CPlayerBrainEntity *pbrKiller = dynamic_cast<CPlayerBrainEntity *>(ppupKiller->en_henBrain.Get());
    if (CODEGUARD_CHECK(pbrKiller == nullptr)) return;
    // Set only after both checks have passed, so a text that mentions two players never goes out
    // without their names.
    strText = plrDeathMessageByPlayer(dmg.dmg_idWeapon, dmg.dmg_eType);
    strFirstName = PlayerName(pbrKiller, ppupKiller);
    strSecondName = strVictim;
    return;
  }
  // The source character is the kind and its class the category; swapping the two would make most
  // rows of the table miss.
  strText = plrDeathMessageByKiller(dmg.dmg_idSourceCharacter, dmg.dmg_idSourceCharacterClass, dmg.dmg_eType);
  strFirstName = strVictim;
}

void CPlayerBrainEntity::ComposeDeathMessage(const CDamage &dmg, CString &strText, CString &strFirstName,
                                             CString &strSecondName) {
  plrComposeDeathMessage(this, dmg, strText, strFirstName, strSecondName);
}
