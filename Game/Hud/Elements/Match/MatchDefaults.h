#pragma once
// The records of the HUD parameter database the game ships for the match
// notices: time left, frags left, the deaths and the vote in progress. The
// time and frag notices name no text effect configuration (the content's
// writer gives them theirs), so they show nothing until one is given.
//
//   hudAddDefaultMatchParams(phed);

class CHudElementsParamsDatabase;

void hudAddDefaultMatchParams(CHudElementsParamsDatabase *phed);
