#pragma once
#include "platform/scene/Component.h"

class Collider;

// Game logic attached to an object. The frame loop calls the hooks; a behaviour runs its
// updates only while it is enabled and its object is active in the hierarchy.
class Behaviour : public Component {
public:
    SABRE_COMPONENT(Behaviour, Component);
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lower runs first. The input sampler runs before everything else.
    virtual int executionOrder() const { return 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update and LateUpdate do nothing. A behaviour that keeps one of them drops out of
    // that pass after its first call, so most behaviours cost nothing per frame; overrides must
    // therefore not call them.
    virtual void Update() { baseUpdate_ = true; }
    virtual void LateUpdate() { baseLateUpdate_ = true; }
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
    bool baseUpdate_ = false;
    bool baseLateUpdate_ = false;
    uint64_t order_ = 0;
};
