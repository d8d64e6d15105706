#pragma once
// Which members of a class the network update sends: those declared with
// the hint "sync", the bases' first. A pointer member among them must own
// its object (MDF_OWNS); one that does not cannot be sent (the peer has no
// object at that address) and is left out, with a console message once per
// class and member.
//
//   std::vector<const CDataType_StructMember *> apstm;
//   netGetUpdateMembers(pen->mdGetDataType(), apstm);

#include "Engine/Base/Types.h"
#include <vector>

class CDataType;
class CDataType_StructMember;

// The hint that puts a member into the network update.
#define NET_UPDATE_HINT "sync"

// Replaces the list with the class's update members in order (nothing for a
// type that is not a class). A pointer left out is reported by its name:
// the outer name (the class's own name when empty), a dot, the member's.
void netGetUpdateMembers(CDataType *pdtClass, std::vector<const CDataType_StructMember *> &apstm,
                         const char *strOuterName = "");
// Forgets which members have been reported (tests).
void netForgetUpdateMemberReports(void);
