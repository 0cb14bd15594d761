/*
 * Follows a key rebinding from the options row to the action and into the preferences. startRebind
 * puts the row into its listening state, the next accepted control becomes an override on one
 * binding, and the override is stored as a JSON list of binding id and path. LoadBindings applies
 * that list again, and the reset calls remove overrides and refresh the rows. While listening, the
 * facade's queries answer nothing, so the key being chosen does not also act in the game.
 */
#include "InputFixture.h"
#include "engine/assets/Json.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"

namespace fm::test {
namespace {

class Rebinding : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Object* rowObject = Scene::current().create("JumpRow");
        row = rowObject->add<RemapButton>();
        row->currentKey = rowObject->add<Text>();
        Object* altObject = Scene::current().create("JumpAlt");
        row->altKey = altObject->add<Text>();
        row->myType = RebindType::Jump;
        // For Jump this number is the index into the action's bindings, so the row shows and
        // changes bindings[1].
        row->myTypeId = 1;
        row->myAltTypeId = 1;
        Object* moveObject = Scene::current().create("MoveRow");
        moveRow = moveObject->add<RemapButton>();
        moveRow->currentKey = moveObject->add<Text>();
        moveRow->myType = RebindType::Movement;
        // For movement the number picks one direction of the composite rather than a direct
        // binding index; 2 is the left key.
        moveRow->myTypeId = 2;
        moveRow->myAltTypeId = 6;
        step();
        // The rows got their type and number only after being added, so their labels are drawn
        // again here.
        rebind->refreshButtonBindings();
    }
    /// Presses and lets go of a control, then waits out the settling time.
    void tapControl(const char* path) {
        down(path);
        step();
        up(path);
        // Ten frames are a sixth of a second. Checking sooner could find the rebinding still in
        // progress.
        step(10);
    }
    // Reads the preference back and parses it, so tests compare what was really stored and not the
    // state in memory.
    Json stored() { return Json::parse(Preferences::getString(InputRebind::storeKey), "stored"); }

    RemapButton* row = nullptr;
    RemapButton* moveRow = nullptr;
};

TEST_F(Rebinding, KeyReplacesBindingIsStoredAndRowShowsIt) {
    EXPECT_EQ(row->currentKey->text, "Space");
    rebind->startRebind(RebindType::Jump, 1, false);
    // The row changes as soon as listening starts, without a frame in between.
    EXPECT_EQ(row->currentKey->text, RemapButton::listeningText);
    EXPECT_TRUE(rebind->binding);
    tapControl("<Keyboard>/k");
    EXPECT_FALSE(rebind->binding);
    EXPECT_EQ(master->controls->Controls().Jump->bindings[1].overridePath, "<Keyboard>/k");
    EXPECT_EQ(row->currentKey->text, "K");
    // The new key is pressed afresh, because the tap that chose it has been released and must not
    // count as a jump.
    down("<Keyboard>/k");
    step();
    EXPECT_TRUE(master->Jump());

    Json record = stored();
    ASSERT_EQ(record.find("bindingList")->size(), 1u);
    // The record refers to the binding by id, not by action name or index, which is why ids must
    // be unique.
    EXPECT_EQ(record.find("bindingList")->at(0).find("id")->asString(),
              master->controls->Controls().Jump->bindings[1].id);
    rebind->resetToDefault(RebindType::Jump, 1, 1);
    // Resetting one binding keeps the stored record with an empty list; only resetAllBindings
    // removes the preference itself.
    EXPECT_EQ(stored().find("bindingList")->size(), 0u);
    EXPECT_EQ(row->currentKey->text, "Space");
}

// A prompt or hint shown before the rebinding names the old key; once it is over they start afresh,
// so the next showing draws the new one.
TEST_F(Rebinding, ShownHintsAndPromptForgetTheOldKeyOnceItIsOver) {
    Object* hud = Scene::current().create("Hud");
    auto* notices = hud->add<NotificationManager>();
    auto* hint = Scene::current().create("XHint")->add<PickUpNotification>();
    auto* prompt = Scene::current().create("Prompt")->add<PickUpNotification>();
    notices->xButtonHint = Ref<PickUpNotification>(hint);
    notices->buttonPromptNotification = Ref<PickUpNotification>(prompt);
    // Tip and texts are given values first, so that finding them empty afterwards proves they were
    // cleared.
    notices->showingTip = NotificationManager::toolTipType::singleTiledPlacing;
    hint->lastButtonPromptText = "Place";
    prompt->lastButtonPromptText = "Open";
    step();

    rebind->startRebind(RebindType::Jump, 1, false);
    tapControl("<Keyboard>/k");
    ASSERT_FALSE(rebind->binding);
    EXPECT_EQ(notices->showingTip, NotificationManager::toolTipType::None);
    EXPECT_EQ(hint->lastButtonPromptText, "");
    EXPECT_FALSE(hint->object().activeSelf());
    EXPECT_EQ(prompt->lastButtonPromptText, "");
}

TEST_F(Rebinding, MovePartTwoTargetsBindingFourAndMovesTheStick) {
    rebind->startRebind(RebindType::Movement, 2, false);
    EXPECT_EQ(moveRow->currentKey->text, RemapButton::listeningText);
    tapControl("<Keyboard>/j");
    // Direction 2 lands on bindings[4], because the composite's parts begin at index 2 and are not
    // in the row's order.
    EXPECT_EQ(master->controls->Controls().Move->bindings[4].overridePath, "<Keyboard>/j");
    down("<Keyboard>/j");
    step();
    // The composite reads the override at once, so the stick vector moves without reloading the
    // actions.
    EXPECT_LT(master->getLeftStick().x, -0.5f) << "the rebound left key walks left";
}

TEST_F(Rebinding, WhileWaitingEveryQueryIsOffAndGamepadIsNotTaken) {
    rebind->startRebind(RebindType::Jump, 1, false);
    down("<Keyboard>/space");
    down("<Keyboard>/w");
    step();
    // Space and W are still bound and down, yet both the button queries and the stick vector must
    // stay at rest.
    EXPECT_FALSE(master->Jump());
    EXPECT_FALSE(master->JumpHeld());
    EXPECT_EQ(master->getLeftStick(), glm::vec2(0));
    up("<Keyboard>/space");
    up("<Keyboard>/w");
    step();
    // Ends the first attempt, whatever the keys above did to it, so the gamepad check starts with
    // fresh listening.
    rebind->cancelRebind();
    rebind->startRebind(RebindType::Jump, 1, false);
    tapControl("<Gamepad>/buttonSouth");
    EXPECT_TRUE(rebind->binding) << "a gamepad button is not accepted";
}

TEST_F(Rebinding, CancelByEscapeOrGamepadOrTimeLeavesBindingAndEnablesActions) {
    for (const char* cancel : {"<Keyboard>/escape", "<Gamepad>/buttonEast", ""}) {
        rebind->startRebind(RebindType::Jump, 1, false);
        // The last entry names no control; that round lets the time limit run out, with five
        // frames to spare.
        if (*cancel)
            tapControl(cancel);
        else
            step(int(InputRebind::giveUpSeconds * 60) + 5);
        EXPECT_FALSE(rebind->binding) << cancel;
        // Both maps must be on again after every way out, or the player would be left without
        // controls.
        EXPECT_TRUE(master->controls->Controls().enabled()) << cancel;
        EXPECT_TRUE(master->controls->UI().enabled()) << cancel;
        EXPECT_EQ(master->controls->Controls().Jump->bindings[1].overridePath, "") << cancel;
        // The row may need a frame to leave its listening text, so the label is checked after two.
        step(2);
        EXPECT_EQ(row->currentKey->text, "Space") << cancel;
    }
}

TEST_F(Rebinding, StoredOverridesComeBackAndBadStoredDataIsIgnored) {
    rebind->startRebind(RebindType::Use, 1, false);
    tapControl("<Mouse>/middleButton");
    EXPECT_TRUE(rebind->checkIfIsOverridden(RebindType::Use));
    // Leaves out the first letter, so the check does not depend on how "mouse" is capitalised.
    EXPECT_NE(rebind->getKeyBindingForInGame(RebindType::Use, 1).find("ouse"), std::string::npos);
    std::string saved = Preferences::getString(InputRebind::storeKey);

    // A new facade (the next start) applies them again.
    master->controls->asset().removeAllOverrides();
    // Overrides were just removed from memory, so whatever returns can only come from the stored
    // preference.
    rebind->LoadBindings();
    EXPECT_EQ(master->controls->Controls().Use->bindings[1].overridePath, "<Mouse>/middleButton");

    std::string id = master->controls->Controls().Jump->bindings[1].id;
    // The texts go from broken as a whole to broken in part: no valid JSON, a list instead of an
    // object, an id that matches no binding, and a good element followed by one with a numeric id
    // and no path.
    const std::string bad[] = {"{not json", "[1,2]",
                               "{\"bindingList\":[{\"id\":\"NOT-A-GUID\",\"path\":\"<Keyboard>/q\"}]}",
                               "{\"bindingList\":[{\"id\":\"" + id + "\",\"path\":\"<Keyboard>/q\"},{\"id\":5}]}"};
    for (const std::string& text : bad) {
        // Each text starts without overrides, so nothing can be left over from the round before.
        master->controls->asset().removeAllOverrides();
        Preferences::setString(InputRebind::storeKey, text);
        rebind->LoadBindings();
        EXPECT_FALSE(rebind->checkIfIsOverridden(RebindType::Use)) << text;
    }
    // This is the state after the last text: its second element is skipped without losing the
    // first.
    EXPECT_EQ(master->controls->Controls().Jump->bindings[1].overridePath, "<Keyboard>/q")
        << "good elements still count";

    rebind->resetAllBindings();
    EXPECT_FALSE(Preferences::has(InputRebind::storeKey));
    EXPECT_EQ(row->currentKey->text, "Space");
}

TEST_F(Rebinding, OverrideToOwnPathIsStoredButNotCountedAndNamesAreSafe) {
    // This is the path the binding already has by default. It is written to the store like any
    // override, but checkIfIsOverridden compares paths and sees no difference.
    master->controls->Controls().Other->bindings[1].overridePath = "<Keyboard>/e";
    rebind->StoreControlOverrides();
    EXPECT_EQ(stored().find("bindingList")->size(), 1u);
    EXPECT_FALSE(rebind->checkIfIsOverridden(RebindType::Other));
    EXPECT_EQ(rebind->getKeyBindingForInGame(RebindType::VoiceChat, 0), "V");
    // A type without a binding to show gives an empty name, so a caller can write it out directly.
    EXPECT_EQ(rebind->getKeyBindingForInGame(RebindType(16), 1), "");
    EXPECT_EQ(InputRebind::getBindingName(nullptr, 1), "no keyname given");
    // An index past the end is answered with an empty text instead of reading outside the
    // bindings.
    EXPECT_EQ(InputRebind::getBindingName(master->controls->Controls().Jump, 99), "");
}

} // namespace
} // namespace fm::test
