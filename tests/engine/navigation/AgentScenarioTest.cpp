// Agents on a yard: one walks to a gate, reroutes round an obstacle dropped in its way, and others
// are knocked about, warped and stopped.
#include "NavFixture.h"

namespace fm::test {
namespace {

class AgentScenarioTest : public NavFixture {
protected:
    NavAgent* agent(glm::vec3 at) {
        Object* o = Scene::current().create("creature");
        o->setPosition(at);
        auto* a = o->add<NavAgent>();
        a->speed = 4;
        a->acceleration = 20;
        return a;
    }
};

TEST_F(AgentScenarioTest, AnAgentPathsRoundAnObstacleAddedOnTheWay) {
    floor({20, 0, 20}, {30, 30});
    Navigation::buildNow();
    auto* a = agent({20, 0, 8});
    step();
    ASSERT_TRUE(a->onMesh());
    ASSERT_TRUE(a->setDestination({20, 0, 32}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->corners().size(), 2u) << "straight across the open yard";
    EXPECT_NEAR(a->remainingDistance(), 24, 0.5f);
    step(50);
    float z = a->object().position().z;
    EXPECT_GT(z, 10);
    // A crate dropped across the way carves the mesh; the agent goes round it.
    Object* crate = Scene::current().create("crate");
    crate->setPosition({20, 0.5f, 22});
    auto* obstacle = crate->add<NavObstacle>();
    obstacle->box = true;
    obstacle->size = {12, 1, 1};
    bool rerouted = false, crossed = false;
    for (int i = 0; i < 400 && a->remainingDistance() > 0.05f; ++i) {
        step();
        settle();
        rerouted = rerouted || a->corners().size() > 2;
        glm::vec3 p = a->object().position();
        if (std::abs(p.z - 22) < 0.5f && std::abs(p.x - 20) < 6) crossed = true;
    }
    EXPECT_TRUE(rerouted);
    EXPECT_FALSE(crossed) << "never walked through the crate";
    EXPECT_NEAR(a->object().position().z, 32, 0.2f);
    EXPECT_NEAR(a->object().position().x, 20, 0.2f);
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
    // Switching carving off opens the way again.
    obstacle->carve = false;
    step(2);
    Navigation::buildNow();
    EXPECT_EQ(Navigation::path({20, 0, 15}, {20, 0, 30}).corners.size(), 2u);
}

TEST_F(AgentScenarioTest, TransformWritesWarpsAndStopsMoveTheAgent) {
    floor({20, 0, 20}, {30, 30});
    Navigation::buildNow();
    auto* a = agent({10, 0, 10});
    step();
    a->setDestination({30, 0, 10});
    step(10);
    // A knock-back written to the transform moves the agent, which then carries on.
    a->object().setPosition({a->object().position().x, 0, 14});
    step();
    EXPECT_NEAR(a->nextPosition().z, 14, 0.3f);
    for (int i = 0; i < 500 && a->remainingDistance() > 0.01f; ++i) step();
    EXPECT_NEAR(a->object().position().x, 30, 0.2f);
    EXPECT_NEAR(a->object().position().z, 10, 0.2f);
    EXPECT_LT(a->object().forward().z, 0.5f) << "turned to face the way it walked";
    // Warp off the mesh fails and leaves it be; onto the mesh works and clears the path.
    EXPECT_FALSE(a->warp({200, 0, 200}));
    EXPECT_TRUE(a->warp({15, 0, 15}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(a->object().position().x, 15, 1e-3);
    // Stopped agents hold still with their path kept; position updates can be switched off.
    a->setDestination({25, 0, 25});
    a->isStopped = true;
    step(20);
    EXPECT_NEAR(a->object().position().x, 15, 0.05f);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    a->updatePosition = false;
    step(20);
    EXPECT_NEAR(a->object().position().x, 15, 1e-3);
    EXPECT_GT(a->nextPosition().x, 15.3f);
    // Stopping distance.
    a->updatePosition = true;
    a->stoppingDistance = 3;
    a->warp({10, 0, 20});
    a->setDestination({25, 0, 20});
    step(300);
    EXPECT_NEAR(a->object().position().x, 22, 0.3f);
}

TEST_F(AgentScenarioTest, AgentsKeepApartAndTheLessImportantGivesWay) {
    floor({20, 0, 20}, {30, 30});
    Navigation::buildNow();
    auto* boss = agent({20, 0, 20});
    boss->avoidancePriority = 10;
    auto* pet = agent({20.2f, 0, 20});
    pet->avoidancePriority = 97;
    step(30);
    glm::vec3 gap = pet->object().position() - boss->object().position();
    EXPECT_GT(glm::length(glm::vec2(gap.x, gap.z)), 0.9f);
    EXPECT_LT(glm::length(boss->object().position() - glm::vec3(20, 0, 20)), 0.3f) << "the important one hardly moved";
    // An obstacle that does not carve still pushes agents out of its way.
    Object* post = Scene::current().create("post");
    post->setPosition({boss->object().position().x + 0.3f, 0, boss->object().position().z});
    auto* obstacle = post->add<NavObstacle>();
    obstacle->carve = false;
    obstacle->radius = 0.5f;
    step(30);
    glm::vec3 off = boss->object().position() - post->position();
    EXPECT_GT(glm::length(glm::vec2(off.x, off.z)), 0.9f);
    // A disabled agent stays where it is and is off the books.
    pet->setEnabled(false);
    EXPECT_FALSE(pet->isActiveAndEnabled());
}

} // namespace
} // namespace fm::test
