#pragma once
// NPCHoldsItems: what a live resident has in its hands (a watering can, a shovel, a net, a caught bug,
// a torch, a weapon, any catalogue item). The host decides the item, whether it is in use and the tile
// it works on; the three synchronised variables carry them to every peer, whose hooks build the item's
// model in the resident's hand and drive the body's animator. The held model brings the same tool and
// weapon parts a player's held item has, and the resident's tool clips call them by name through the
// receivers below, so a resident waters, chops and swings exactly as a player does.
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <string>

namespace fm {

class Animator;
class MeleeAttacks;
class NPCAI;
class NPCDoesTasks;
class TileObjectView;
class ToolDoesDamage;
struct InventoryItem;

class NPCHoldsItems : public NetworkBehaviour {
public:
    // --- Synchronised, in wire order.
    /// The held item's catalogue id; -1 for empty hands.
    SyncVar<std::int32_t> currentlyHoldingNo{this, -1, &NPCHoldsItems::equipNewItemNetwork};
    SyncVar<bool> usingItem{this, false, &NPCHoldsItems::OnUsingChange};
    /// The tile (x, y) the held tool works on.
    SyncVar<vec2> currentlyTargetingPos{this, vec2(0), &NPCHoldsItems::onAttackPosChange};

    /// Every peer: a caught bug is shown inside the net.
    CallToAll<> FM_REMOTE(RpcCatchAndHoldBug, &NPCHoldsItems::onCatchAndHoldBug);

    // --- Authored.
    /// The key of the torch the trapper carries after sunset.
    std::string torchItem = "residentTorch";
    /// Keeps the look on the held item while it is not in use.
    bool lookLock = false;
    FIELDS(torchItem, lookLock)

    // --- Local to each peer.
    Ref<Object> holdingModel;
    const InventoryItem* currentlyHolding = nullptr;
    Ref<Object> holdPos, rightHandHoldPos;
    Ref<Animator> holdingModelAnimator;
    Ref<Object> leftHandPos, rightHandPos, lookable;
    /// How strongly the resident looks at the held item; never above 0.05 from this component.
    float lookingWeight = 0;
    float lefthandWeight = 1;
    Ref<Animator> myAnim;
    Ref<ToolDoesDamage> useTool;
    Ref<MeleeAttacks> toolWeapon;
    /// The tile object shown on the targeted tile, found by the target hook.
    TileObjectView* objectAttacking = nullptr;
    /// The hands' reach targets sit this far below the handles.
    static constexpr vec3 dif{0, -0.18f, 0};
    /// The most a held item makes the resident look at it.
    static constexpr float maxLookWeight = 0.05f;

    // --- Host writers.
    void changeItemHolding(int newNo);
    void setUsing(bool isUsing) { usingItem = isUsing; }
    void setTargetTile(ivec2 tile) { currentlyTargetingPos = vec2(float(tile.x), float(tile.y)); }
    /// The net has met a bug (its network id): the resident holds it and the bug leaves the island.
    void catchBug(std::uint32_t bugNetId);
    /// The held item as this peer shows it, or -1.
    int holding() const { return shownId_; }
    /// The catalogue id of an item key, or -1 when the catalogue has no such item.
    static int itemId(const std::string& key);
    /// Starts a blend of the left hand's reach toward `weight`.
    void setLeftHandWeight(float weight);

    void onCreate() override;
    void onStart() override;
    void onStartServer() override;
    void onFrame() override;
    void onIK() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    void equipNewItemNetwork(const std::int32_t& old, const std::int32_t& now);
    void OnUsingChange(const bool& old, const bool& now);
    void onAttackPosChange(const vec2& old, const vec2& now);
    void onCatchAndHoldBug();
    void findHoldPoints();
    void destroyModel();
    void buildModel(const InventoryItem& item);
    void setBodyBool(const char* name, bool v);
    Routine lerpLeftHandWeight(float weight);
    Routine bugNetWait(int netId);
    Routine trapperCarriesTorchAtNight();
    RoutineHandle leftHandBlend_;
    int shownId_ = -1;
};

} // namespace fm
