#pragma once
// Any bytes as a sequence of hits and touches on a puppet: records of 12
// bytes, each a damage (amount, type, source, direction) or a contact
// (normal and speed) with the other puppet's hull. Whatever arrives, health
// stays within [0, maximum], armour at least 0 and the split's remainder in
// [0, 2]. Shared by the fuzz entry point and the tests.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

// The puppet as each sequence starts: alive, 100 health and 50 armour,
// parameters with a shield on its "Arm" part.
inline void fuzzResetPuppet(CPuppetEntity *pen) {
  pen->en_pnfNetFlags = PNF_ALIVE;
  pen->en_plfLocalFlags = 0;
  pen->SetHealth(100);
  pen->en_slArmor.Set(50);
  pen->en_slDamageDistributionError = 0;
  pen->en_slAccuDamage = 0;
  pen->en_slAccuHeal = 0;
  pen->en_avAccuDamagePos.Clear();
  CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  if (ppp != nullptr && ppp->pp_pbpBody.pbp_asdShields.Count() == 0) {
    CShieldDescription &sd = ppp->pp_pbpBody.pbp_asdShields.Push();
    sd.sd_idShieldTool = IDENT("Shield");
    sd.sd_idShieldPart = IDENT("Arm");
    ppp->pp_kaKickingAbilities.ka_bIsKicker = TRUE;
  }
}

// Whether the puppet's numbers hold what they must.
inline BOOL fuzzPuppetIsSound(CPuppetEntity *pen) {
  const SLONG slHealth = pen->en_slHealth.Get();
  return slHealth >= 0 && slHealth <= pen->en_slHealthMax.Get() && pen->en_slArmor.Get() >= 0 &&
         pen->en_slDamageDistributionError >= 0 && pen->en_slDamageDistributionError <= 2;
}

// Applies the records to the puppet; the other puppet (with its hull) is
// the source of hits and what the puppet touches. FALSE as soon as a
// number breaks its bounds.
inline BOOL fuzzApplyDamageRecords(CPuppetEntity *pen, CPuppetEntity *penOther, CHull *phuOther,
                                   const uint8_t *pub, size_t ct) {
  static const EDamageType admt[] = {DMT_NONE, DMT_BULLET, DMT_SNIPER_BULLET, DMT_COLD, DMT_KILL_ALL_CHEAT,
                                     DMT_BROVIK_BOMB, DMT_KILLER, DMT_ABYSS, DMT_CRUSHING, DMT_EXPLOSION};
  for (size_t i = 0; i + 12 <= ct; i += 12) {
    const uint8_t *pubRec = pub + i;
    const FLOAT fX = (FLOAT)(int8_t)pubRec[9], fY = (FLOAT)(int8_t)pubRec[10], fZ = (FLOAT)(int8_t)pubRec[11];
    if ((pubRec[0] & 1) == 0) {
      CDamage dmg;
      ULONG ulAmount = 0;
      memcpy(&ulAmount, pubRec + 1, 4);
      dmg.dmg_slAmount = (SLONG)ulAmount;
      // Half the types from the table, half raw (unknown ones too).
      dmg.dmg_eType = pubRec[5] < 128 ? admt[pubRec[5] % 10] : (EDamageType)(int8_t)pubRec[5];
      switch (pubRec[6] % 4) {
        case 1: dmg.dmg_henInflictor = pen; break;
        case 2:
          dmg.dmg_henInflictor = penOther;
          dmg.dmg_idSourceCharacter = IDENT("Other");
          dmg.dmg_slSourceAlignment = pubRec[7] % 5;
          break;
        case 3: dmg.dmg_idSourceCharacter = IDENT("Husk"); dmg.dmg_idSourceCharacterClass = IDENT("Husk"); break;
        default: break;
      }
      dmg.dmg_vDirection = Vector3f(fX, fY, fZ);
      dmg.dmg_hasHitObject = Handle<CAspect>(pubRec[8] & 1 ? phuOther : nullptr);
      pen->ReceiveDamage(dmg);
    } else {
      SContactNotification cn;
      cn.cn_phuOther = phuOther;
      cn.cn_vNormal = Vector3f(fX, fY, fZ) / 128.0f;
      cn.cn_vVelocityThis = cn.cn_vNormal * (FLOAT)pubRec[1];
      cn.cn_vPoint = Vector3f((FLOAT)(int8_t)pubRec[2], (FLOAT)(int8_t)pubRec[3], (FLOAT)(int8_t)pubRec[4]);
      cn.cn_ulFlags = pubRec[5];
      pen->OnTouch(cn);
    }
    if (!fuzzPuppetIsSound(pen) || !fuzzPuppetIsSound(penOther)) return FALSE;
  }
  return TRUE;
}
