#pragma once
// VillagerLooks: the drawn looks of the generated residents, one record per resident number (the
// roster's looks records). The host draws a villager's looks as it moves in, keeps them in its save,
// and answers each client's request with the world-sharing object's looks call; every peer fills the
// record, renames the villager, gives it the voice of its drawn gender and dresses it if it is live.
#include "residents/looks/NPCInventory.h"

#include <cstdint>
#include <vector>

namespace fm {

namespace VillagerLooks {

/// Every resident's record, as many as there are definitions.
std::vector<NPCInventory>& all();
/// The record of a resident, or null outside the definitions.
NPCInventory* record(int npcNo);
/// Host, as a resident moves in: a villager draws its looks from the world seed and is dressed.
void generateOnMoveIn(int npcNo);
/// Host, on a client's request: sends the villager's looks to every peer (nothing for others).
void answerRequest(int npcNo);
/// Every peer, from the host's call: fills the record and dresses the live resident it names.
/// A message whose values lie outside the tables is ignored.
void fill(std::uint32_t netId, int npcId, bool feminine, int nameId, int skinId, int hairId, int hairColourId,
          int eyeId, int eyeColourId, int shirtId, int pantsId, int shoesId);
/// Client, as it joins: every villager's record waits for the host's answer.
void markAllUnrequested();
/// Applies a record's name and voice to the definition (after a fill or a load).
void applyIdentity(int npcNo);

} // namespace VillagerLooks
} // namespace fm
