#pragma once

#include "engine/core/GameObject.h"

// Showing and hiding scene references that the scene may leave out.
namespace auralume::panels {

inline void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
template <typename T>
void SetActive(T* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}
inline bool IsShown(engine::GameObject* o) {
    return o && o->activeSelf();
}
template <typename T>
bool IsShown(T* component) {
    return component && component->gameObject().activeSelf();
}

}  // namespace auralume::panels
