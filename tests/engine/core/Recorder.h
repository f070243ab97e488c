// A component that writes every lifecycle call it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Element.h"

namespace testing_support {

using Journal = std::vector<std::string>;

// Each hook appends "tag:Hook" to a journal the test owns. The journal has to outlive the
// component, because OnDisable and OnDestroy are noted during teardown too. With no journal
// nothing is written, but the counters and values below still work.
class Recorder : public engine::ComponentBase<Recorder> {
public:
    Recorder() = default;
    Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        // Counted even when recordUpdates is off, so a test can count frames without filling the
        // journal.
        ++updates;
        if (recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    const std::string& tag() const { return tag_; }
    int updates = 0;
    bool recordUpdates = false;
    int valueSetByBuilder = 0;
    int valueSeenInAwake = -1;

private:
    void Note(const char* hook) {
        // The copy is taken while Awake runs, so it shows whether the builder had set its value by
        // then; -1 means Awake has not run.
        if (std::string(hook) == "Awake") valueSeenInAwake = valueSetByBuilder;
        if (journal_) journal_->push_back(tag_ + ":" + hook);
    }
    Journal* journal_ = nullptr;
    std::string tag_;
};

}  // namespace testing_support
