#pragma once
// AnimalAILookForFood: a creature's hunger. Now and then a hungry creature looks about for the dropped
// items or tile objects (plants, bushes) its kind eats, walks to the nearest, turns to it and bites it
// until that piece is gone; each meal heals it, and once whole it is full until the next day. The host
// runs the search as the eat step of the behaviour loop; two calls to every peer show each bite.
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class Damageable;

class AnimalAILookForFood : public NetworkBehaviour {
public:
    /// Keys of the tile objects and of the dropped items it eats.
    std::vector<std::string> eatsTiles, eatsDrops;
    /// Search radius for dropped items, world units.
    float dropCheckDistance = 5;
    /// Also raids the town's crops, when nothing else it eats is about.
    bool animalEatsCrops = false;
    FIELDS(eatsTiles, eatsDrops, dropCheckDistance, animalEatsCrops)

    bool isHungry = true;
    bool isEatingADrop = false;

    /// The eat step of the behaviour loop (host).
    Routine searchForFoodNearby();
    /// Whether the food is still on its tile (a drop it eats, or the same object, switched on).
    bool isWhatIWantStillThere(vec3 position, int id) const;
    /// After a bite: heal, and end the hunger once whole.
    void checkIfStillHungry();

    /// Every peer: one bite of the tile object at a tile, and one of a dropped item.
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE(RpcEat, &AnimalAILookForFood::onEat);
    CallToAll<> FM_REMOTE(RpcEatADrop, &AnimalAILookForFood::onEatADrop);

    void onStartServer() override;

private:
    void lookUp();
    /// The nearest food in reach (the zero vector for none); notes whether it is a drop.
    vec3 lookForFood();
    bool enemyNear() const;
    Routine faceFood(vec3 position, int id);
    Routine EatFood(vec3 position, int id);
    void biteADrop(ivec2 tile);
    void onEat(std::int32_t x, std::int32_t y);
    void onEatADrop();
    Routine showBite(int x, int y);

    Ref<AnimalAI> myAi;
    Ref<Damageable> myDamageable;
    std::vector<int> tileIds_, dropIds_;
    bool resolved_ = false;
    vec3 food_{0};
};

} // namespace fm
