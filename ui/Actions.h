#pragma once
// Commands as actions: a caption, a hint, an enabled state and a tick that the buttons and
// menu items linked to an action show, and the handler they all run.

#include "ui/Types.h"

#include <string>
#include <vector>

class TAction : public TObject {
public:
    std::string Name;
    std::string Category;
    std::string Caption; // "&" marks a menu's accelerator letter
    std::string Hint;
    bool Enabled = true;
    bool Checked = false;
    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Runs the handler; a disabled action does nothing.
    void Execute() {
        if (Enabled && OnExecute) OnExecute(this);
    }
    void Update() {
        if (OnUpdate) OnUpdate(this);
    }
};

class TActionList {
public:
    std::vector<TAction*> Actions;

    // Runs every OnUpdate; true when an enabled state or a tick changed.
    bool UpdateActions() {
        bool Changed = false;
        for (TAction* A : Actions) {
            const bool Enabled = A->Enabled, Checked = A->Checked;
            A->Update();
            Changed |= A->Enabled != Enabled || A->Checked != Checked;
        }
        return Changed;
    }
};
