// The damage rule of the health component and the requests a player sends about its own health.
#include "animals/combat/Damageable.h"

#include "animals/AnimalAI.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "player/CharMovement.h"
#include "townlife/wishes/WishManager.h"
#include "vehicles/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fm {

REGISTER_BEHAVIOUR(Damageable)

namespace {
/// The wish under which players take double harm.
constexpr int kDangerousWish = 2;
} // namespace

int Damageable::dealtDamage(int damageToDeal, float defence) {
    float d = static_cast<float>(damageToDeal) / defence;
    // Only 0 / 0 gives no number; a defence of 0 lets every hit through at the most.
    if (std::isnan(d)) d = 250;
    return math::roundHalfEven(std::clamp(d, 1.0f, 250.0f));
}

int Damageable::clampedSum(int a, int b, int lo, int hi) {
    if (hi < lo) hi = lo;
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    return static_cast<int>(std::clamp<long long>(sum, lo, hi));
}

void Damageable::onEnable() {
    myAnimalAi = get<AnimalAI>();
    myChar = get<CharMovement>();
    // Players are friendly to each other until one turns the versus switch on; never set false here.
    if (myChar) isFriendly = true;
}

void Damageable::onStart() {
    if (!isSpawned()) live_ = true;
}

void Damageable::onStartServer() {
    live_ = false;
    canBeStunned = true;
    health = maxHealth;
    canBeDamaged = true;
    onFire = false;
    poisoned = false;
    stunned = false;
    isVehicle = get<Vehicle>();
}

void Damageable::onStartClient() { live_ = true; }

AnimalAI* Damageable::isAnAnimal() const { return myAnimalAi.get(); }

bool Damageable::hostSide() const { return isServer() || !isSpawned(); }

bool Damageable::isLocalPlayersOwn() const { return myChar && myChar->isLocalPlayer(); }

bool Damageable::drivenVehicle() const { return isVehicle && isVehicle->hasDriver(); }

void Damageable::attackAndDoDamage(int damageToDeal, Object* attackedBy, float knockBackAmount) {
    if (!canBeDamaged) return;
    startRoutine(invulnerable(myAnimalAi ? animalWait : delayWait), "invulnerable");
    if (knockBackAmount > 0 && myChar && attackedBy) {
        const vec3 away = attackedBy->position() - object().position();
        const float length = glm::length(away);
        const vec3 n = length > 0.00001f ? away / length : vec3(0);
        myChar->RpcTakeKnockback(vec3(-n.x, 0, -n.z), knockBackAmount * 3.5f);
    }
    if (myAnimalAi && attackedBy) myAnimalAi->takeHitAndKnockBack(*attackedBy, knockBackAmount);
    if (myChar && WishManager::IsWishActive(kDangerousWish))
        damageToDeal = clampedSum(damageToDeal, damageToDeal, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
    const int d = dealtDamage(damageToDeal, defence);
    health = clampedSum(health, -d, 0, maxHealth);
}

Routine Damageable::invulnerable(float seconds) {
    canBeDamaged = false;
    co_await fm::seconds(seconds);
    canBeDamaged = true;
}

void Damageable::changeHealth(int dif) { health = clampedSum(health, dif, 0, maxHealth); }

void Damageable::doDamageFromStatus(int damageToDeal) {
    // Negated as a wide number, so the most negative amount cannot overflow.
    const long long loss = -static_cast<long long>(damageToDeal);
    const long long now = std::clamp<long long>(health.get() + loss, 0, std::max(0, maxHealth));
    health = static_cast<int>(now);
}

bool Damageable::checkIfCanBeDamagedBy(int animalId) const {
    return std::find(cantBeDamagedBy.begin(), cantBeDamagedBy.end(), animalId) == cantBeDamagedBy.end();
}

bool Damageable::checkIfShouldShowDamage(int healthDif) const {
    if (health.get() == maxHealth) return false;
    return healthDif <= -2 || (healthDif == -1 && !onFire.get() && !poisoned.get());
}

// --- Commands of the owning player's condition code

void Damageable::hostChangeHealth(std::int32_t newHealth) { changeHealth(newHealth); }

void Damageable::hostChangeHealthTo(std::int32_t newHealth) { health = std::clamp(newHealth, 0, std::max(0, maxHealth)); }

void Damageable::hostChangeMaxHealth(std::int32_t newMaxHealth) {
    // A maximum below 1 would leave no health to clamp to: refused.
    if (newMaxHealth < 1) return;
    maxHealth = newMaxHealth;
}

void Damageable::hostStopStatusEffects() {
    onFire = false;
    poisoned = false;
}

} // namespace fm
