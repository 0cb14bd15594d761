#pragma once
// NetworkBall: a ball players kick by running into it. Only one peer simulates it, the one with
// authority over it (a player close by); the others follow its shared transform. When that player
// wanders more than 80 units off, the host hands the ball to another player near it, or pops it when
// nobody is. It floats in water, thuds when it lands hard, and pops at the end of each day and when
// the players change level. The kick itself travels through the kicker's own request channel
// (CharMovement::CmdKickABall), so any player may kick any ball.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/audio/ASound.h"

namespace fm {

class NetworkIdentity;

class NetworkBall : public NetworkBehaviour {
public:
    /// The ball's body.
    Ref<Rigidbody> myRig;
    /// Kick impulse per unit of the kicker's speed.
    float kickMultiplier = 2;
    Ref<ASound> ballKick, ballBounce;
    /// Contact speed above which the bounce sound plays.
    float bounceSoundThreshold = 2;
    /// Below this height in water the ball is pushed up.
    float waterHeight = -0.6f;
    /// Share of the speed into a surface a hard landing gives back, so the ball bounces on the grass.
    float bounciness = 0;
    /// The puff shown when the ball pops (a numbered effect of the particle service), and its sound.
    int popEffect = 3;
    Ref<ASound> popSound;
    FIELDS(myRig, kickMultiplier, ballKick, ballBounce, bounceSoundThreshold, waterHeight, bounciness, popEffect,
           popSound)

    /// Ground-plane distance from the authority player beyond which the ball is handed on.
    static constexpr float authorityRange = 80;

    Ref<NetworkIdentity> networkIdentity;
    bool landedInWater = false;
    bool canMakeBounceSound = true;

    /// From the peer with authority only: hand the ball to someone near it.
    Command<> FM_REMOTE(CmdFindPlayerCloseAndGiveAuthority, &NetworkBall::hostFindPlayerCloseAndGiveAuthority);
    /// From the host after a player's kick request named this ball.
    CallToAll<vec3, float> FM_REMOTE(RpcKickInDirection, &NetworkBall::onKickInDirection);

    /// Host: pops the ball (100 damage, no attacker).
    void PopBall();
    /// Host: the bursting itself, once its health has changed: a puff, what it leaves, and gone.
    void burst();
    /// The first listed player less than 80 units from the ball on the ground plane, or none.
    NetworkIdentity* FindPlayerCloseEnoughForAuthority() const;
    /// Whether `playerPos` keeps the ball: at most 80 units away on the ground plane.
    static bool withinAuthorityRange(vec3 ballPos, vec3 playerPos);
    /// The velocity a floating ball takes at `height` below the water line (horizontal speed damped).
    static vec3 floatVelocity(vec3 velocity, float height, float waterHeight);
    /// The impulse of a kick: along `dir` tipped upward, scaled by strength; zero for a zero direction.
    static vec3 kickImpulse(vec3 dir, float strength, float multiplier);

    void onCreate() override;
    void onStartServer() override;
    void onStartClient() override;
    void onStopNetwork() override;
    void onAuthorityGained() override;
    void onAuthorityLost() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;
    void onCollision(const Collision& contact) override;

private:
    void hostFindPlayerCloseAndGiveAuthority();
    void onKickInDirection(vec3 dir, float strength);
    void takeAuthority();
    void splash();
    /// The puff and the pop where the ball was, on this peer.
    void showPop();
    Routine authorityCheck();
    Routine bounceSoundPause();
    Subscription dayChange_ = 0, mapChange_ = 0;
    bool listening_ = false;
    bool popped_ = false;
};

} // namespace fm
