#pragma once
#include "platform/scene/Component.h"

class Collider;

// Game logic attached to an object. The frame loop calls the hooks; a behaviour runs its
// updates only while it is enabled and its object is active in the hierarchy.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lower runs first. The input sampler runs before everything else.
    virtual int executionOrder() const { return 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    void OnOwnerActivated(bool active) override;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    uint64_t order_ = 0;
};
