#pragma once
#include <functional>

#include "engine/scene/Routine.h"

namespace engine {

class Node;
class LayoutAttributes;
class PartCheck;
class StateHash;
class Image;
class Label;

// Behaviour on a node. Hooks run on the main thread: Awake once when the node is first
// active, OnEnable/OnDisable with the active state, Start before the first Update,
// OnDestroy when the node goes. Routines a component starts die with it.
class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    bool isActiveAndEnabled() const;

    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // A timed call owned by this component: it does not run once the component is gone.
    void After(double seconds, std::function<void()> fn);

    // Things that make the dump list a node: something drawn, something that takes pointers.
    virtual bool ShowsSomething() const { return false; }
    virtual bool TakesPointer() const { return false; }
    // Adds every value the renderer draws this component from; one that draws nothing adds
    // nothing. A screen whose values all stay the same looks the same and is not drawn again.
    virtual void AddDrawnState(StateHash&) const {}
    // What the renderer draws of this component, found without a cast in every frame.
    virtual const Image* AsImage() const { return nullptr; }
    virtual const Label* AsLabel() const { return nullptr; }
    // False for a component with neither Start nor Update: the frame loop leaves it out.
    bool inFrameLoop() const { return inFrameLoop_; }

    // Reads the component's attributes in a layout; runs before Awake.
    virtual void Configure(const LayoutAttributes&) {}
    // Names the parts the component cannot work without; a layout built with it that lacks
    // one does not load. Runs once the whole layout is built, before Awake.
    virtual void RequireParts(PartCheck&) const {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // For a kind of component that has neither Start nor Update (a picture, a label, a board
    // cell) and that no other kind derives from: on a board of 65536 cells, leaving them out
    // of the frame loop is most of a still frame.
    void LeaveOutOfFrameLoop() { inFrameLoop_ = false; }

private:
    friend class Node;
    friend class FrameLoop;  // runs Start before the first Update
    Node* node_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran without a matching OnDisable
    bool inFrameLoop_ = true;
};

}  // namespace engine
