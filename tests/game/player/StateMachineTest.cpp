/*
 * Checks the order in which a state machine calls its states and what it remembers as current and
 * previous. Three journal states append to one shared list, so a single comparison covers both
 * which calls were made and their sequence. Tests clear the list after the setup changes when just
 * the later calls matter.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/EmptyState.h"
#include "game/player/StateMachine.h"

namespace {

using States::IState;
using States::StateMachine;

/// Writes every call it receives into a shared journal ("A.Enter").
class JournalState : public IState {
  public:
    JournalState(std::string stateName, std::vector<std::string>& journalRef)
        : name(std::move(stateName)), journal(journalRef) {}
    void Enter() override { journal.push_back(name + ".Enter"); }
    void ExecuteUpdate() override {
        journal.push_back(name + ".ExecuteUpdate");
        // Runs after the entry is written, so a change of state made here appears behind
        // "A.ExecuteUpdate" in the journal.
        if (onUpdate) onUpdate();
    }
    void ExecuteFixedUpdate() override { journal.push_back(name + ".ExecuteFixedUpdate"); }
    void ExecuteLateUpdate() override { journal.push_back(name + ".ExecuteLateUpdate"); }
    void Exit() override { journal.push_back(name + ".Exit"); }

    std::string name;
    // A reference to the fixture's list, which therefore has to outlive the state.
    std::vector<std::string>& journal;
    std::function<void()> onUpdate;
};

class StateMachineTest : public ::testing::Test {
  protected:
    // Declared ahead of the states because they bind to it, and so destroyed after them.
    std::vector<std::string> journal;
    JournalState a{"A", journal};
    JournalState b{"B", journal};
    JournalState c{"C", journal};
    StateMachine machine;
};

TEST_F(StateMachineTest, NewMachineForwardsNothing) {
    machine.ExecuteUpdate();
    machine.ExecuteFixedUpdate();
    machine.ExecuteLateUpdate();
    // With no previous state to go to, the call does nothing and does not fail.
    machine.SwitchToPreviousState();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.currState(), nullptr);
    EXPECT_EQ(machine.prevState(), nullptr);
}

TEST_F(StateMachineTest, FirstChangeEntersWithoutExitAndLeavesNoPrevious) {
    machine.ChangeState(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter"}));
    EXPECT_EQ(machine.currState(), &a);
    EXPECT_EQ(machine.prevState(), nullptr);
}

TEST_F(StateMachineTest, ChangeExitsTheRunningStateBeforeEnteringTheNext) {
    machine.ChangeState(a);
    machine.ChangeState(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter"}));
    EXPECT_EQ(machine.currState(), &b);
    EXPECT_EQ(machine.prevState(), &a);
}

TEST_F(StateMachineTest, ChangingToTheRunningStateReentersIt) {
    machine.ChangeState(a);
    // The machine does not skip a change to the same state. A is exited and entered again and
    // becomes its own previous state.
    machine.ChangeState(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter", "A.Exit", "A.Enter"}));
    EXPECT_EQ(machine.currState(), &a);
    EXPECT_EQ(machine.prevState(), &a);
}

TEST_F(StateMachineTest, SwitchToPreviousLeavesBothOnThePreviousState) {
    machine.ChangeState(a);
    machine.ChangeState(b);
    journal.clear();
    // After A then B, going back makes A current and leaves A as previous too, so B is forgotten.
    machine.SwitchToPreviousState();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Exit", "A.Enter"}));
    EXPECT_EQ(machine.currState(), &a);
    EXPECT_EQ(machine.prevState(), &a);
    journal.clear();
    // A second call does not toggle to B. It exits A and enters A again.
    machine.SwitchToPreviousState();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Exit", "A.Enter"}));
}

TEST_F(StateMachineTest, ForwardsEachStepToTheRunningState) {
    machine.ChangeState(a);
    journal.clear();
    machine.ExecuteUpdate();
    machine.ExecuteFixedUpdate();
    machine.ExecuteLateUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.ExecuteUpdate", "A.ExecuteFixedUpdate", "A.ExecuteLateUpdate"}));
}

TEST_F(StateMachineTest, AStateMayChangeItsOwnMachineFromItsUpdate) {
    // The change happens in the middle of A's own update, not after it.
    a.onUpdate = [&] { machine.ChangeState(c); };
    machine.ChangeState(a);
    journal.clear();
    machine.ExecuteUpdate();
    // C is entered within this call but gets no update until the next one.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.ExecuteUpdate", "A.Exit", "C.Enter"}));
    journal.clear();
    machine.ExecuteUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"C.ExecuteUpdate"}));
}

TEST_F(StateMachineTest, EmptyStateDoesNothingInAnySlot) {
    States::EmptyState empty;
    machine.ChangeState(empty);
    machine.ExecuteUpdate();
    machine.ExecuteFixedUpdate();
    machine.ExecuteLateUpdate();
    machine.ChangeState(a);
    // Entering, running and leaving the empty state add nothing, so A's entry is the sole one.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Enter"}));
    EXPECT_EQ(machine.prevState(), &empty);
}

} // namespace
