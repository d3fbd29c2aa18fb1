/*
 * Gives tests a component that turns the moments it receives into journal entries and counters.
 * Recorders on several objects can share a journal, which then shows the order across objects.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace voltrun {

/// Records every moment it receives as "<object>:<Moment>" into a shared journal.
class Recorder : public engine::Component {
public:
    // The journal is not owned and must outlive the recorder, which still writes to it in
    // OnDestroy.
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrameStep() override {
        ++frames;
        if (noteFrames) Note("Frame");
    }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnLateStep() override {
        if (noteFrames) Note("Late");
    }
    void OnDestroy() override { Note("Destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnAppQuit() override { Note("Quit"); }

    int frames = 0;
    int physicsSteps = 0;
    // Off by default, so that journals compared after several steps are not filled with per-frame
    // entries.
    bool noteFrames = false;

private:
    void Note(const char* what) { journal_->push_back(gameObject().name() + ":" + what); }
    std::vector<std::string>* journal_;
};

} // namespace voltrun
