#pragma once
// stopNPCsPushing: keeps two live residents from walking into each other. Once a second on the host it
// looks 2.5 units ahead; when another resident stands there, one of the two halts for a few checks and
// becomes an obstacle that the other's path goes round. The resident's own tasks halt it (seated) too.
#include "engine/navigation/NavAgent.h"
#include "residents/NPCAI.h"

namespace fm {

class stopNPCsPushing : public Behaviour {
public:
    Ref<NavAgent> myAgent;
    Ref<NPCAI> myAi;
    Ref<Object> myObsticles;
    unsigned npcLayer = 0;
    FIELDS(myAgent, myAi, myObsticles, npcLayer)

    bool isStopped = false;
    bool stoppedSelf = false;
    Ref<stopNPCsPushing> stoppingFor;
    int checkCount = 0;

    void stopNPC(stopNPCsPushing& stoppedfor);
    void startNPC();
    void recalculatePath();
    void stopSelf();
    void startSelf();
    /// One check (the once-a-second routine's body).
    void check();

    void onEnable() override;

private:
    Routine checkLoop();
    bool hasTask() const;
    bool agentHasPath() const;
    stopNPCsPushing* residentAhead() const;
    void halt(bool on);
};

} // namespace fm
